#pragma once
// Qt's dialogs keep their settings in the user's configuration folder (QtProject.conf). A run of
// the tests keeps its own, in a temporary folder removed at its end, and writes nothing into the
// home of whoever runs it. The copies of the program a test starts (death tests, a child that
// exits at once) use their parent's folder.
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace brisolt::testing {

class OwnSettingsFolder {
public:
    // Before the application object, which reads where its settings go.
    OwnSettingsFolder()
    {
        if (qEnvironmentVariableIsSet(inheritedMark))
            return;
        folder_ = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder_->path()));
        qputenv(inheritedMark, "1");
    }

private:
    static constexpr char inheritedMark[] = "BRISOLT_TEST_SETTINGS_FOLDER";
    std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace brisolt::testing
