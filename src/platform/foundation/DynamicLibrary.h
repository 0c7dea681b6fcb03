#pragma once

namespace foundation {

// A shared library opened when first needed rather than linked: a run that never needs it never
// maps it. The handle is never closed (the functions found in it stay valid for the whole run).
class DynamicLibrary {
public:
    // Opened with its symbols bound at once and kept to itself (RTLD_NOW | RTLD_LOCAL).
    explicit DynamicLibrary(const char* soname);

    bool opened() const { return handle_ != nullptr; }

    // fn = the library's symbol `name`; false when it lacks one (or is not open).
    template <typename F>
    bool bind(F& fn, const char* name) const {
        fn = reinterpret_cast<F>(symbol(name));
        return fn != nullptr;
    }

private:
    void* symbol(const char* name) const;

    void* handle_;
};

}  // namespace foundation
