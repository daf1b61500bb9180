// ModalExec: the replaceable modal loop of a dialog. ShowModal() runs the
// dialog's exec(), unless a hook is installed with SetExecHook; tests and
// benchmarks install one to answer the dialog without a real modal loop.
// Used as a mixin: class TSomeDlg : public QDialog, public ModalExec<TSomeDlg>.
#pragma once

#include "widgets/DialogLook.h"

#include <functional>
#include <utility>

template <typename Dialog> class ModalExec {
public:
    using ExecHook = std::function<int(Dialog &)>;

    // Shows the dialog modally (or runs the installed hook) and returns its result.
    int ShowModal()
    {
        auto &dialog = static_cast<Dialog &>(*this);
        if (const ExecHook &hook = execHook()) return hook(dialog);
        KeepAboveStayOnTopWindows(&dialog);
        return dialog.exec();
    }

    // Installs a replacement for the modal loop of every Dialog; returns the previous one.
    static ExecHook SetExecHook(ExecHook hook) { return std::exchange(execHook(), std::move(hook)); }

protected:
    ModalExec() = default;
    ~ModalExec() = default;

private:
    static ExecHook &execHook()
    {
        static ExecHook hook;
        return hook;
    }
};

// Installs a hook for Dialog while in scope and puts the previous one back.
template <typename Dialog> class ScopedExecHook {
public:
    explicit ScopedExecHook(typename ModalExec<Dialog>::ExecHook hook)
        : previous_(Dialog::SetExecHook(std::move(hook)))
    {
    }
    ~ScopedExecHook() { Dialog::SetExecHook(std::move(previous_)); }
    ScopedExecHook(const ScopedExecHook &) = delete;
    ScopedExecHook &operator=(const ScopedExecHook &) = delete;

private:
    typename ModalExec<Dialog>::ExecHook previous_;
};
