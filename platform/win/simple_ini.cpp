// The one unit that compiles SimpleIni's implementation, for the 8-bit
// class every INI reader and writer of the tree uses.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

template class CSimpleIniTempl<char, SI_NoCase<char>, SI_ConvertA<char>>;
