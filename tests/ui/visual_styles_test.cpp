/*
 * Tests two things behind the window's themed look: the rule that a window owns one visual styles
 * component, and the Windows manifest that asks for the themed controls. The ownership tests build
 * owners of many shapes, construct a component on each, and compare the exception, the beep count
 * and the owner's children before and after. The manifest tests parse the XML file into a flat
 * list of elements with their paths, then look elements up by path. Each of them checks the parse
 * error first, because a failed read can leave the list empty or cut short.
 */
#include "base/errors.h"
#include "tests/ui/window_fixture.h"
#include "ui/visual_styles.h"

#include <QFile>
#include <QWidget>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brisolt {
namespace {

using testing::WindowTest;

// Counts beeps instead of sounding them, so a refusal can be told from a silent acceptance.
class CountingBeeper : public Beeper {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

// A component of a class of its own still counts as the form's one component.
class DerivedVisualStyles : public VisualStylesComponent {
    Q_OBJECT
public:
    using VisualStylesComponent::VisualStylesComponent;
};

// Lists as vectors: Qt 6.4 compares two empty lists by handing memcmp a null pointer, which the
// sanitizer build reports.
std::vector<QObject*> childrenOf(const QObject& owner)
{
    // A copy, since children() refers to the owner's live list. Taken before an attempt, it shows
    // afterwards whether a child was added, lost or moved.
    return {owner.children().begin(), owner.children().end()};
}

std::vector<VisualStylesComponent*> componentsOf(const QObject& owner)
{
    // Direct children only, so a component belonging to a child window is not counted for its
    // parent. Objects of derived classes match as well. The list has a name so that both iterators
    // below come from the same one.
    const QList<VisualStylesComponent*> components =
        owner.findChildren<VisualStylesComponent*>(Qt::FindDirectChildrenOnly);
    return {components.begin(), components.end()};
}

TEST_F(WindowTest, OwnsOneThemeComponentNamedXPThemeAPI1)
{
    // Comparing whole lists checks the count and the identity at once: one component, and it is
    // the one the form points to.
    EXPECT_EQ(componentsOf(*form), std::vector<VisualStylesComponent*>{form->visualStyles});
    EXPECT_EQ(form->visualStyles->objectName(), QStringLiteral("XPThemeAPI1"));
}

TEST_F(WindowTest, RefusesASecondThemeComponentAndKeepsTheFirst)
{
    CountingBeeper beeper;
    const std::vector<QObject*> children = childrenOf(*form);

    // Had the constructor not thrown, the temporary would die at the end of the statement and
    // leave the children unchanged. The exception and the beep are therefore what prove the
    // refusal, and the comparisons below prove that nothing else was disturbed.
    EXPECT_THROW(VisualStylesComponent(form.get(), beeper), SilentAbort);

    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_EQ(childrenOf(*form), children);
    EXPECT_EQ(componentsOf(*form), std::vector<VisualStylesComponent*>{form->visualStyles});
}

TEST_F(WindowTest, AnotherMainWindowGetsAThemeComponentOfItsOwn)
{
    // Both windows are alive at the same time, so a limit of one component for the whole program
    // would fail here.
    const MainWindow second(dialogs);
    EXPECT_EQ(componentsOf(second), std::vector<VisualStylesComponent*>{second.visualStyles});
    EXPECT_EQ(componentsOf(*form), std::vector<VisualStylesComponent*>{form->visualStyles});
}

// Builds the owner of the component under test; root keeps everything it needs alive. Components
// made on the way use the test's beeper, so a beep there shows too.
struct OwnerCase {
    const char* name;
    // Returns the owner, which may be null or may be a child of root. The caller keeps root until
    // its checks are done, because destroying root destroys the owner too.
    QObject* (*build)(std::unique_ptr<QObject>& root, Beeper& beeper);
};

std::string nameOf(const ::testing::TestParamInfo<OwnerCase>& info)
{
    return info.param.name;
}

// A widget without a parent is a window of its own. The unique_ptr holds it as a QObject, whose
// virtual destructor deletes it properly, and the cast merely gives the widget type back to the
// caller.
QWidget* newWindow(std::unique_ptr<QObject>& root)
{
    root = std::make_unique<QWidget>();
    return static_cast<QWidget*>(root.get());
}

class RefusedThemeComponentOwners : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(RefusedThemeComponentOwners, BeepOnceAndLeaveTheOwnerAsItWas)
{
    // Declared before root and so destroyed after it: components that root owns are gone before
    // the beeper they were given.
    CountingBeeper beeper;
    std::unique_ptr<QObject> root;
    QObject* owner = GetParam().build(root, beeper);
    // A null owner has no children to record, and the comparison at the end is skipped for it.
    const std::vector<QObject*> children = owner != nullptr ? childrenOf(*owner) : std::vector<QObject*>{};

    EXPECT_THROW(VisualStylesComponent(owner, beeper), SilentAbort);

    // Counts the beeps of the builder as well. In the rows that already hold a component, the
    // first one must have been accepted silently for the total to be 1.
    EXPECT_EQ(beeper.beeps, 1);
    if (owner != nullptr) {
        EXPECT_EQ(childrenOf(*owner), children);
    }
}

// Each row breaks the rule in one way: no owner, an owner that is no widget, a widget that is not
// a window, and windows that already have a component, among other children or of a derived class.
INSTANTIATE_TEST_SUITE_P(Owners, RefusedThemeComponentOwners, ::testing::Values(
    OwnerCase{"NoOwner", [](std::unique_ptr<QObject>&, Beeper&) -> QObject* { return nullptr; }},
    OwnerCase{"PlainObject", [](std::unique_ptr<QObject>& root, Beeper&) {
        root = std::make_unique<QObject>();
        return root.get();
    }},
    OwnerCase{"ChildWidget", [](std::unique_ptr<QObject>& root, Beeper&) -> QObject* {
        return new QWidget(newWindow(root));
    }},
    OwnerCase{"WindowWithOneAmongOtherChildren", [](std::unique_ptr<QObject>& root, Beeper& beeper) -> QObject* {
        QWidget* window = newWindow(root);
        new QWidget(window);
        new VisualStylesComponent(window, beeper);
        new QObject(window);
        return window;
    }},
    OwnerCase{"WindowWithADerivedOne", [](std::unique_ptr<QObject>& root, Beeper& beeper) -> QObject* {
        QWidget* window = newWindow(root);
        new DerivedVisualStyles(window, beeper);
        return window;
    }}),
    nameOf);

class AcceptedThemeComponentOwners : public ::testing::TestWithParam<OwnerCase> {};

TEST_P(AcceptedThemeComponentOwners, TakeTheComponentWithoutABeep)
{
    CountingBeeper beeper;
    std::unique_ptr<QObject> root;
    QObject* owner = GetParam().build(root, beeper);

    // Allocated with new because the owner, as its parent, deletes it together with root.
    auto* component = new VisualStylesComponent(owner, beeper);

    EXPECT_EQ(beeper.beeps, 0);
    EXPECT_EQ(componentsOf(*owner), std::vector<VisualStylesComponent*>{component});
}

// Being a window is what counts, not lacking a parent: a child widget with the Qt::Window flag is
// accepted as well.
INSTANTIATE_TEST_SUITE_P(Owners, AcceptedThemeComponentOwners, ::testing::Values(
    OwnerCase{"TopLevelWidget", [](std::unique_ptr<QObject>& root, Beeper&) -> QObject* {
        return newWindow(root);
    }},
    OwnerCase{"ChildFlaggedAsWindow", [](std::unique_ptr<QObject>& root, Beeper&) -> QObject* {
        return new QWidget(newWindow(root), Qt::Window);
    }},
    // Each form owns its own: the child window's component is not the parent's.
    OwnerCase{"WindowWhoseChildWindowHasOne", [](std::unique_ptr<QObject>& root, Beeper& beeper) -> QObject* {
        QWidget* window = newWindow(root);
        new VisualStylesComponent(new QWidget(window, Qt::Window), beeper);
        new QWidget(window);
        return window;
    }}),
    nameOf);

// The manifest as read: its declaration, and every element with its path from the root.
struct ManifestElement {
    // Local names joined by slashes with the element's own name last, such as
    // assembly/description. Prefixes are left out, which is why the namespace is kept separately.
    QString path;
    QString namespaceUri;
    std::map<std::string, std::string> attributes;
    QString text;
};

// An empty error means the whole file was read. Otherwise elements holds what came before the
// failure.
struct Manifest {
    QString xmlVersion;
    QString encoding;
    bool standalone = false;
    std::vector<ManifestElement> elements;
    QString error;

    // Returns the matches in document order. The pointers lead into elements, so they hold only
    // while this manifest lives and its list is unchanged.
    std::vector<const ManifestElement*> at(const QString& path) const
    {
        std::vector<const ManifestElement*> found;
        for (const ManifestElement& element : elements)
            if (element.path == path)
                found.push_back(&element);
        return found;
    }
};

// Reads the file in one pass. path and open grow at each start tag and shrink at each end tag, so
// they describe the same nesting. With a description inside the assembly, open goes from {0} to
// {0, 1} and back to {0}, and path follows by name.
Manifest readManifest()
{
    Manifest manifest;
    // QStringLiteral works on a string literal, so the build must define BRISOLT_MANIFEST with its
    // quotes.
    QFile file(QStringLiteral(BRISOLT_MANIFEST));
    if (!file.open(QIODevice::ReadOnly)) {
        manifest.error = file.errorString();
        return manifest;
    }
    QXmlStreamReader reader(&file);
    QStringList path;
    // Indices rather than pointers, because push_back may move the elements already stored.
    std::vector<std::size_t> open;  // indices of the elements not yet ended
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            manifest.xmlVersion = reader.documentVersion().toString();
            manifest.encoding = reader.documentEncoding().toString();
            manifest.standalone = reader.isStandaloneDocument();
            break;
        case QXmlStreamReader::StartElement: {
            // The name is added before the path is joined, so an element's path includes itself.
            path << reader.name().toString();
            ManifestElement element{path.join(u'/'), reader.namespaceUri().toString(), {}, {}};
            for (const QXmlStreamAttribute& attribute : reader.attributes())
                element.attributes[attribute.qualifiedName().toString().toStdString()] = attribute.value().toString().toStdString();
            open.push_back(manifest.elements.size());
            manifest.elements.push_back(std::move(element));
            break;
        }
        case QXmlStreamReader::Characters:
            // Text goes to the innermost open element, so a parent does not collect its children's
            // text. It is appended because the reader may deliver one text in several parts.
            manifest.elements[open.back()].text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            path.removeLast();
            open.pop_back();
            break;
        default:
            break;
        }
    }
    // Malformed or truncated XML ends the loop as well, since atEnd is also true after an error.
    if (reader.hasError())
        manifest.error = reader.errorString();
    return manifest;
}

TEST(WindowsManifest, IsStandaloneUtf8Xml)
{
    const Manifest manifest = readManifest();
    ASSERT_EQ(manifest.error, QString());
    EXPECT_EQ(manifest.xmlVersion, QStringLiteral("1.0"));
    EXPECT_EQ(manifest.encoding, QStringLiteral("UTF-8"));
    EXPECT_TRUE(manifest.standalone);
}

TEST(WindowsManifest, IsOneAssemblyOfManifestVersion1InTheAssemblyNamespace)
{
    const Manifest manifest = readManifest();
    ASSERT_EQ(manifest.error, QString());
    ASSERT_FALSE(manifest.elements.empty());
    // Elements are stored as their start tags appear, so the first is the root. The check above
    // keeps front() off an empty list.
    EXPECT_EQ(manifest.elements.front().path, QStringLiteral("assembly"));
    // at() throws when the attribute is missing, which fails the test, where operator[] would not
    // even compile on a const map.
    EXPECT_EQ(manifest.elements.front().attributes.at("manifestVersion"), "1.0");
    // The loader ignores elements outside the namespace, the dependency's included.
    for (const ManifestElement& element : manifest.elements)
        EXPECT_EQ(element.namespaceUri, QStringLiteral("urn:schemas-microsoft-com:asm.v1")) << element.path.toStdString();
}

TEST(WindowsManifest, NamesBrisoltAsA32BitAssemblyWithADescription)
{
    const Manifest manifest = readManifest();
    ASSERT_EQ(manifest.error, QString());
    const auto identities = manifest.at(QStringLiteral("assembly/assemblyIdentity"));
    // Must stop the test when it fails, since front() needs an element. The path is exact, so the
    // identity nested in the dependency is not counted here.
    ASSERT_EQ(identities.size(), 1u);
    const auto& identity = identities.front()->attributes;
    EXPECT_EQ(identity.at("type"), "win32");
    EXPECT_EQ(identity.at("version"), "1.0.0.0");
    // The processor the tests were built for, which is the program's.
#if defined(__aarch64__) || defined(_M_ARM64)
    EXPECT_EQ(identity.at("processorArchitecture"), "arm64");
#elif defined(__x86_64__) || defined(_M_X64)
    EXPECT_EQ(identity.at("processorArchitecture"), "amd64");
#else
    EXPECT_EQ(identity.at("processorArchitecture"), "x86");
#endif
    // Asks for three parts with text in each. A name like a..b would also split into three, but
    // its middle part is empty and the next check refuses it.
    const QStringList nameParts = QString::fromStdString(identity.at("name")).split(u'.');
    EXPECT_EQ(nameParts.size(), 3);
    EXPECT_FALSE(nameParts.contains(QString())) << identity.at("name");

    const auto descriptions = manifest.at(QStringLiteral("assembly/description"));
    ASSERT_EQ(descriptions.size(), 1u);
    EXPECT_FALSE(descriptions.front()->text.trimmed().isEmpty());
    // A line break inside the element would be kept in its text, so the description has to stand
    // on one line.
    EXPECT_FALSE(descriptions.front()->text.contains(u'\n'));
}

TEST(WindowsManifest, DependsOnVersion6OfTheCommonControls)
{
    const Manifest manifest = readManifest();
    ASSERT_EQ(manifest.error, QString());
    const auto dependencies = manifest.at(QStringLiteral("assembly/dependency/dependentAssembly/assemblyIdentity"));
    ASSERT_EQ(dependencies.size(), 1u);
    const std::map<std::string, std::string> commonControls{
        {"type", "win32"},
        {"name", "Microsoft.Windows.Common-Controls"},
        {"version", "6.0.0.0"},
        // Whatever processor the program is built for.
        {"processorArchitecture", "*"},
        {"publicKeyToken", "6595b64144ccf1df"},
        {"language", "*"},
    };
    // The whole map is compared, so an extra attribute fails the test just as a missing or
    // different one does.
    EXPECT_EQ(dependencies.front()->attributes, commonControls);
}

}  // namespace
}  // namespace brisolt

#include "visual_styles_test.moc"
