#pragma once
// The services of the platform layer (dialogs, printer, launcher) each have a
// real implementation and one that tests install in its place. Slot holds the
// one in force; ScopedInstall puts a test implementation in for one scope.
#include <memory>
#include <utility>

namespace platform {

template <class Interface, class Real>
class Slot
{
public:
    Interface &get()
    {
        if (installed_)
            return *installed_;
        if (!real_)
            real_ = std::make_unique<Real>();
        return *real_;
    }
    void install(std::unique_ptr<Interface> implementation) { installed_ = std::move(implementation); }

private:
    std::unique_ptr<Interface> installed_;
    std::unique_ptr<Real> real_;
};

// Installs an Impl for the life of this object and goes back to the real
// implementation at its end (which destroys the Impl). One at a time: a second
// one replaces (and destroys) the first.
template <class Impl, class Interface, void (*Install)(std::unique_ptr<Interface>)>
class ScopedInstall
{
public:
    template <class... Args>
    explicit ScopedInstall(Args &&...args)
    {
        auto implementation = std::make_unique<Impl>(std::forward<Args>(args)...);
        impl_ = implementation.get();
        Install(std::move(implementation));
    }
    ~ScopedInstall() { Install(nullptr); }
    ScopedInstall(const ScopedInstall &) = delete;
    ScopedInstall &operator=(const ScopedInstall &) = delete;

    Impl &operator*() const { return *impl_; }
    Impl *operator->() const { return impl_; }

private:
    Impl *impl_ = nullptr;
};

} // namespace platform
