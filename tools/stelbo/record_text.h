#pragma once
// The lines kestrin-stelbo prints for one received message.

#include <cstdint>
#include <string>
#include <vector>

// A performance record (identifier 100, 472 bytes) as its fields; any other
// message as one line that names what it was.
std::string DescribeMessage(uint64_t identifier, uint64_t wparam,
                            const std::vector<unsigned char>& bytes);
