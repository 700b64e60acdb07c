// The library as a host finds it: every export resolves by name through
// dlopen, and nothing else is exported.
#include <dlfcn.h>
#include <elf.h>

#include <fstream>
#include <iterator>
#include <set>

#include "helpers/host.h"

namespace {

// Plain functions appear under their C names. Overloads appear under their Itanium C++ ABI mangled
// names, the only form in which several FGet, FPut, FDump and ConDefVar variants can share the
// export table.
const std::set<std::string> kExports = {
    // Plain functions.
    "STRSplit", "STRClean", "STRSub", "AREALine", "AREAIn", "ConPrint", "GetConsole", "ConSend", "ConCommand",
    "ConDefCmd", "FGoto", "FUnload", "FSet", "FCopy", "FCreateDir", "BadFilename", "FLoad", "FExist", "FList",
    "FText", "KEYExecute", "KEYGetCmd", "KEYGetCode", "KEYGetName", "GFXInfo", "GFXBoundaries", "GFXConvFB2FI",
    "GFXConvFI2FB", "GFXLoadPic", "GFXSavePic", "Blend_ToBlack", "GFXPut", "DLL_Main",
    // Overloads, by their encoded names.
    "_Z4FGetR10DATALUMP_TRh", "_Z4FGetR10DATALUMP_TRa", "_Z4FGetR10DATALUMP_TRt", "_Z4FGetR10DATALUMP_TRs",
    "_Z4FGetR10DATALUMP_TRj", "_Z4FGetR10DATALUMP_TRi", "_Z4FGetR10DATALUMP_TRf", "_Z4FGetR10DATALUMP_TRd",
    "_Z4FGetR10DATALUMP_TR16StringDescriptor", "_Z4FGetR10DATALUMP_TR16StringDescriptorj",
    "_Z4FPutR10DATALUMP_Th", "_Z4FPutR10DATALUMP_Ta", "_Z4FPutR10DATALUMP_Tt", "_Z4FPutR10DATALUMP_Ts",
    "_Z4FPutR10DATALUMP_Tj", "_Z4FPutR10DATALUMP_Ti", "_Z4FPutR10DATALUMP_Tf", "_Z4FPutR10DATALUMP_Td",
    "_Z4FPutR10DATALUMP_TR16StringDescriptor", "_Z4FPutR10DATALUMP_TPhj",
    "_Z5FDumpR16StringDescriptorR10DATALUMP_T", "_Z5FDumpR10DATALUMP_T",
    "_Z9ConDefVarR16StringDescriptorhPh", "_Z9ConDefVarR16StringDescriptorhPc",
    "_Z9ConDefVarR16StringDescriptorhPi", "_Z9ConDefVarR16StringDescriptorhPf",
};

// The defined global symbols of the library's dynamic symbol table.
std::set<std::string> DefinedDynamicSymbols(const char* path) {
  // The whole file is read into memory and parsed as 64-bit ELF.
  std::ifstream f(path, std::ios::binary);
  std::string image((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  // A file shorter than an ELF header gives an empty set, which the caller's ASSERT turns into a
  // failure.
  if (image.size() < sizeof(Elf64_Ehdr)) return names;
  const auto* eh = reinterpret_cast<const Elf64_Ehdr*>(image.data());
  const auto* sh = reinterpret_cast<const Elf64_Shdr*>(image.data() + eh->e_shoff);
  for (int i = 0; i < eh->e_shnum; ++i) {
    if (sh[i].sh_type != SHT_DYNSYM) continue;
    // A SHT_DYNSYM section's sh_link indexes the section that holds its name strings.
    const char* strtab = image.data() + sh[sh[i].sh_link].sh_offset;
    const auto* sym = reinterpret_cast<const Elf64_Sym*>(image.data() + sh[i].sh_offset);
    std::size_t n = sh[i].sh_size / sizeof(Elf64_Sym);
    for (std::size_t k = 0; k < n; ++k) {
      int bind = ELF64_ST_BIND(sym[k].st_info);
      // Undefined entries are imports from other libraries, and local bindings are not visible.
      // Only defined global or weak symbols count as exports.
      if (sym[k].st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
      names.insert(strtab + sym[k].st_name);
    }
  }
  return names;
}

TEST(DravnothExports, EveryExportResolvesByName) {
  // RTLD_NOW resolves every reference at open, so an unresolved dependency fails here. RTLD_LOCAL
  // keeps the library's names out of the global scope.
  void* lib = dlopen(DRAVNOTH_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  for (const auto& name : kExports) EXPECT_NE(dlsym(lib, name.c_str()), nullptr) << name;
  // Called through the resolved names, as a host that only knows them would.
  using Split = std::int32_t (*)(StringDescriptor&, StringDescriptor&, ArrayDescriptor&, std::uint8_t);
  // STRSplit is called only through its dlsym pointer. Splitting "a b" at " " gives a count of 2
  // and the items "a" and "b".
  auto split = reinterpret_cast<Split>(dlsym(lib, "STRSplit"));
  host::Str text("a b"), sep(" ");
  host::StrArray out;
  EXPECT_EQ(split(*text, *sep, *out, 0), 2);
  EXPECT_EQ(out.items(), (std::vector<std::string>{"a", "b"}));
  dlclose(lib);
}

TEST(DravnothExports, NothingElseIsExported) {
  std::set<std::string> found = DefinedDynamicSymbols(DRAVNOTH_LIBRARY_PATH);
  ASSERT_FALSE(found.empty());
  // Section markers some links add are not names of the library's own.
  const std::set<std::string> linkerMarkers = {"__bss_start", "_edata", "_end"};
  // The check runs both ways: any extra export fails, and so does any listed name that is absent.
  for (const auto& name : found)
    if (!kExports.count(name) && !linkerMarkers.count(name)) ADD_FAILURE() << "exported but internal: " << name;
  for (const auto& name : kExports)
    if (!found.count(name)) ADD_FAILURE() << "missing export: " << name;
}

}  // namespace
