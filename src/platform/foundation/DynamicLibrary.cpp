#include "platform/foundation/DynamicLibrary.h"

#include <dlfcn.h>

namespace foundation {

DynamicLibrary::DynamicLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}

void* DynamicLibrary::symbol(const char* name) const {
    // dlsym with a null handle would search the whole program instead.
    return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace foundation
