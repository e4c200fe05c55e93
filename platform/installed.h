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
        if (m_installed)
            return *m_installed;
        if (!m_real)
            m_real = std::make_unique<Real>();
        return *m_real;
    }
    void install(std::unique_ptr<Interface> implementation) { m_installed = std::move(implementation); }

private:
    std::unique_ptr<Interface> m_installed;
    std::unique_ptr<Real> m_real;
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
        m_impl = implementation.get();
        Install(std::move(implementation));
    }
    ~ScopedInstall() { Install(nullptr); }
    ScopedInstall(const ScopedInstall &) = delete;
    ScopedInstall &operator=(const ScopedInstall &) = delete;

    Impl &operator*() const { return *m_impl; }
    Impl *operator->() const { return m_impl; }

private:
    Impl *m_impl = nullptr;
};

} // namespace platform
