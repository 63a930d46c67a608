#pragma once
// Modules and their resources. Each library and test program registers its
// string table and dialog templates under its own HINSTANCE when it loads;
// the resource calls then find them as on Windows. String tables are kept as
// RT_STRING blocks in the standard layout (16 entries per block, each a
// 16-bit length and that many UTF-16 units), so a reader walks them itself.
//
// The ANSI code page (CP_ACP) is always Windows-1252, whatever the locale.

#include <platform/Types.h>
#include <platform/platform_export.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Resource types, as integer names.
inline const char* const RT_BITMAP = reinterpret_cast<const char*>(2);
inline const char* const RT_MENU = reinterpret_cast<const char*>(4);
inline const char* const RT_DIALOG = reinterpret_cast<const char*>(5);
inline const char* const RT_STRING = reinterpret_cast<const char*>(6);
inline const char* const RT_RCDATA = reinterpret_cast<const char*>(10);

enum : UINT { CP_ACP = 0, CP_1252 = 1252 };

// The module of that name, made at its first registration (the same name
// answers the same handle).
PLATFORM_EXPORT HINSTANCE registerModule(const char* name);
// The name a module was registered with ("" for an unknown handle).
PLATFORM_EXPORT std::string moduleName(HINSTANCE instance);

// Adds (or replaces) a resource of raw bytes. Type and name are integer
// names (MAKEINTRESOURCEA) or case-insensitive texts.
PLATFORM_EXPORT void addResource(HINSTANCE instance, const char* type, const char* name,
                                 std::vector<BYTE> data);
// Adds (or replaces) a resource that is an object of the layer (a dialog
// template); LoadResource answers the object's address.
PLATFORM_EXPORT void addResourceObject(HINSTANCE instance, const char* type, const char* name,
                                       std::shared_ptr<const void> object, DWORD size);
// Adds Windows-1252 texts to the module's string table, by id; a text
// replaces an earlier one of the same id.
PLATFORM_EXPORT void addStrings(HINSTANCE instance,
                                const std::vector<std::pair<UINT, std::string>>& strings);

PLATFORM_EXPORT HRSRC FindResourceA(HINSTANCE instance, const char* name, const char* type);
PLATFORM_EXPORT HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
PLATFORM_EXPORT void* LockResource(HGLOBAL data);
PLATFORM_EXPORT DWORD SizeofResource(HINSTANCE instance, HRSRC resource);
// Answers FALSE, as on Windows.
PLATFORM_EXPORT BOOL FreeResource(HGLOBAL data);
// The menu resource of that name, or null (menus are not shown).
PLATFORM_EXPORT HMENU LoadMenuA(HINSTANCE instance, const char* name);
PLATFORM_EXPORT BOOL DestroyMenu(HMENU menu);
// Loads not yet freed (for tests of resource handling).
PLATFORM_EXPORT int loadedResourceCount();

// Code-page conversion between Windows-1252 bytes and UTF-16. A length of -1
// takes the text up to and with its terminator; a size of 0 asks for the
// length needed. Answers the units written, 0 when the output is too small
// or the code page is not CP_ACP or 1252. Characters that 1252 lacks become '?'.
PLATFORM_EXPORT int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* text, int length,
                                        char* out, int size, const char* defaultChar,
                                        BOOL* usedDefault);
PLATFORM_EXPORT int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int length,
                                        WCHAR* out, int size);

}  // namespace platform
