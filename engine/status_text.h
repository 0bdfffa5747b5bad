#pragma once
// The status names the worker shows: never null.

const char* KolmStatusTextOf(int status);
const char* ZeltoStatusTextOf(int status);
