// Loads the DNG module from the folder the library itself was loaded from,
// so the build tree and an installed library each find their own.
#include "dng/DngModule.h"

#include <dlfcn.h>

#include <string>

namespace dc120 {
namespace {

Dc120DngEntry Load()
{
    Dl_info self{};
    if (!dladdr(reinterpret_cast<const void *>(&LoadDngModule), &self) || !self.dli_fname) return nullptr;
    const std::string library = self.dli_fname;
    const size_t slash = library.rfind('/');
    const std::string path = (slash == std::string::npos ? std::string() : library.substr(0, slash + 1)) +
                             DC120_DNG_MODULE_FILE;
    // Kept loaded for the life of the process.
    void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    return module ? reinterpret_cast<Dc120DngEntry>(dlsym(module, DC120_DNG_MODULE_ENTRY)) : nullptr;
}

} // namespace

Dc120DngEntry LoadDngModule()
{
    static const Dc120DngEntry entry = Load();
    return entry;
}

} // namespace dc120
