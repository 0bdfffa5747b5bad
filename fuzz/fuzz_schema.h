#pragma once
// A schema in the shape of a console configuration, written once to a
// temporary file for the fuzz targets to validate against.

#include <string>

std::string FuzzSchemaPath();
