#include "sim/windows/ImportRedirect.h"

#include <cstring>

namespace sim {
namespace {

// An address inside the loaded image, given as an offset from its start (an RVA).
template <typename T>
T* At(BYTE* image, DWORD offset) {
    return reinterpret_cast<T*>(image + offset);
}

// Rewrites one import address table entry, which the loader may have left read-only.
bool Rewrite(ULONGLONG& entry, const void* replacement) {
    DWORD protection = 0;
    if (!VirtualProtect(&entry, sizeof entry, PAGE_READWRITE, &protection)) {
        return false;
    }
    entry = reinterpret_cast<ULONGLONG>(replacement);
    VirtualProtect(&entry, sizeof entry, protection, &protection);
    return true;
}

}  // namespace

bool RedirectImport(HMODULE module, const char* dllName, const char* functionName,
                    const void* replacement) {
    BYTE* image = reinterpret_cast<BYTE*>(module);
    const auto* dos = At<IMAGE_DOS_HEADER>(image, 0);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE) {
        return false;
    }
    const auto* headers = At<IMAGE_NT_HEADERS>(image, static_cast<DWORD>(dos->e_lfanew));
    if (headers->Signature != IMAGE_NT_SIGNATURE) {
        return false;
    }
    const IMAGE_DATA_DIRECTORY& imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0 || imports.Size == 0) {
        return false;
    }

    bool rewritten = false;
    // The descriptors end with an all-zero one.
    for (auto* dll = At<IMAGE_IMPORT_DESCRIPTOR>(image, imports.VirtualAddress); dll->Name != 0;
         ++dll) {
        // The names are in the lookup table; the loader has overwritten the address table
        // (FirstThunk) with the addresses, so without a lookup table nothing can be matched.
        if (_stricmp(At<const char>(image, dll->Name), dllName) != 0 ||
            dll->OriginalFirstThunk == 0) {
            continue;
        }
        auto* name = At<IMAGE_THUNK_DATA>(image, dll->OriginalFirstThunk);
        auto* address = At<IMAGE_THUNK_DATA>(image, dll->FirstThunk);
        for (; name->u1.AddressOfData != 0; ++name, ++address) {
            if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) {
                continue;  // imported by ordinal: it has no name to match
            }
            const auto* byName =
                At<IMAGE_IMPORT_BY_NAME>(image, static_cast<DWORD>(name->u1.AddressOfData));
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), functionName) == 0 &&
                Rewrite(address->u1.Function, replacement)) {
                rewritten = true;
            }
        }
    }
    return rewritten;
}

}  // namespace sim
