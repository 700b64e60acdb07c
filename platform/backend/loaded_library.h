// A shared library loaded when first needed rather than linked, and kept
// loaded for the rest of the run: its functions are looked up by name.
#pragma once

#include <dlfcn.h>

#include <string>

namespace plat::backend {

class LoadedLibrary {
 public:
  explicit LoadedLibrary(const char* soname) : soname_(soname), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) why_ = dlerror();
  }

  // Sets `to` to the library's function `name`; false, with the reason kept,
  // when the library or the function is missing.
  template <typename F>
  bool Find(const char* name, F& to) {
    to = handle_ != nullptr ? reinterpret_cast<F>(dlsym(handle_, name)) : nullptr;
    if (to == nullptr && why_.empty()) why_ = soname_ + " lacks a function: " + name;
    return to != nullptr;
  }
  const std::string& Why() const { return why_; }

 private:
  std::string soname_;
  void* handle_;
  std::string why_;
};

// The functions `find` looks up in the libraries it loads, looked up once
// and kept: null, with `why` set, when it could not find them all.
template <typename Functions>
const Functions* FindOnce(bool (*find)(Functions& functions, std::string* why), std::string* why) {
  struct Found {
    Functions functions{};
    bool ok = false;
    std::string why;
  };
  static const Found found = [find] {
    Found f;
    f.ok = find(f.functions, &f.why);
    return f;
  }();
  if (!found.ok && why) *why = found.why;
  return found.ok ? &found.functions : nullptr;
}

}  // namespace plat::backend
