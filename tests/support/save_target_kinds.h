#pragma once
// The kinds of thing a save may find at its path, each set up in a folder of the test's, with
// what must hold once a text was saved there. Shared by the tests of the window's saves and
// of the converter's output files.
#include <QByteArray>
#include <QString>

#include <linux/capability.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace brisolt::testing {

// A target as set up; the destructor undoes what the folder's removal cannot.
class PreparedTarget {
public:
    virtual ~PreparedTarget() = default;
    // The path the save is given.
    virtual QString path() const = 0;
    // Checks, with EXPECT_..., that a save of `bytes` reached the target and left it the kind
    // of thing it was, with nothing else left in its folder.
    virtual void expectSaved(const QByteArray& bytes) = 0;
};

struct SaveTargetKind {
    const char* name;
    std::function<std::unique_ptr<PreparedTarget>(const QString& folder)> setUp;
    // The target's folder refuses new files, which binds root only without CAP_DAC_OVERRIDE.
    bool needsPermissionBits = false;
};
inline void PrintTo(const SaveTargetKind& kind, std::ostream* out)
{
    *out << kind.name;
}

// Every kind, one named case each.
std::vector<SaveTargetKind> saveTargetKinds();

// Permission bits bind root too while this lives: the calling thread gives up, for now, the
// capability that lets root write into any folder, and takes it back at the end.
class PermissionBitsBindRoot {
public:
    PermissionBitsBindRoot();
    ~PermissionBitsBindRoot();
    PermissionBitsBindRoot(const PermissionBitsBindRoot&) = delete;
    PermissionBitsBindRoot& operator=(const PermissionBitsBindRoot&) = delete;

    // False when this thread still writes into any folder (root unable to drop the capability).
    bool binds() const;

private:
    struct Capabilities {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    };
    Capabilities saved_;
    bool dropped_ = false;
};

}  // namespace brisolt::testing
