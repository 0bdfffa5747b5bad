#pragma once
// SimpleIni, the one INI library, as every unit includes it: 8-bit texts
// without conversion. Its implementation is compiled once, in
// simple_ini.cpp; no other unit defines SI_IMPLEMENTATION.

#ifndef SI_NO_CONVERSION
#define SI_NO_CONVERSION
#endif
#include <SimpleIni.h>
