// brisolt-convert: character art from picture files, without a window.
#include "convert/conversion.h"
#include "convert/convert_options.h"
#include "convert/progress_bar.h"
#include "base/errors.h"
#include "pictures/picture_file.h"
#include "platform/safe_save.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSet>

#include <cstdio>
#include <memory>

namespace brisolt {
namespace {

void printTo(std::FILE* out, const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), out);
}

// Where a picture's text goes: the output file, a file in the output folder, or stdout (empty).
QString outputPathOf(const QString& path, const ConvertOptions& options)
{
    if (!options.outputFile.isEmpty())
        return options.outputFile;
    if (options.outputFolder.isEmpty())
        return {};
    return QDir(options.outputFolder).filePath(QFileInfo(path).completeBaseName() + u'.' + QLatin1StringView(options.format->extension));
}

void convertOne(const QString& path, const QString& outputPath, const ConvertOptions& options)
{
    const QImage picture = loadForConversion(path, options);
    const QFileInfo file(path);
    ProgressBar bar(stderr, file.fileName(), qint64(picture.width()) * picture.height());
    const ProgressReport progress = [&bar](double fraction) { bar.update(fraction); };
    const ProgressReport shown = bar.shown() ? progress : ProgressReport();
    const auto convertInto = [&](const ByteSink& write) { convertImage(picture, options, file.fileName(), write, shown); };

    // Files are saved as the window saves them: a plain file safely replaced, so a failure
    // leaves no file or the old one as it was; a device, FIFO or linked file written in place.
    if (!outputPath.isEmpty()) {
        saveFileFrom(outputPath, convertInto, streamWriteError);
    } else {
        convertInto([](QByteArrayView chunk) {
            if (std::fwrite(chunk.data(), 1, std::size_t(chunk.size()), stdout) != std::size_t(chunk.size()))
                throw Error(streamWriteError);
        });
        if (std::fflush(stdout) != 0)
            throw Error(streamWriteError);
    }
}

// Qt's own messages (a runtime folder not set, a missing font, a decoder's complaint about a
// file that then fails with our message, ...) are no concern of a conversion: stderr carries
// the converter's messages only.
void keepSeriousMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        printTo(stderr, message + u'\n');
}

int run(QStringList arguments)
{
    // Help and messages name the program, not the path it was started by.
    arguments.first() = QStringLiteral("brisolt-convert");
    const ParsedCommandLine parsed = parseCommandLine(arguments);
    if (const auto* shown = std::get_if<ShowText>(&parsed)) {
        printTo(stdout, shown->text);
        return 0;
    }
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        printTo(stderr, QStringLiteral("brisolt-convert: %1\nTry 'brisolt-convert --help'.\n").arg(usage->message));
        return 2;
    }
    const auto& options = std::get<ConvertOptions>(parsed);
    int status = 0;
    QSet<QString> written;
    for (const QString& path : options.pictures) {
        try {
            // Two pictures of one base name (a.bmp, a.png) would share a file in the output
            // folder: the second must not replace what the first wrote.
            const QString outputPath = outputPathOf(path, options);
            if (!outputPath.isEmpty() && written.contains(QFileInfo(outputPath).absoluteFilePath()))
                throw Error(QStringLiteral("%1 was written from an earlier picture; not replaced").arg(outputPath).toStdString());
            convertOne(path, outputPath, options);
            if (!outputPath.isEmpty())
                written.insert(QFileInfo(outputPath).absoluteFilePath());
        } catch (const std::exception& error) {
            printTo(stderr, QStringLiteral("brisolt-convert: %1: %2\n").arg(path, QString::fromUtf8(error.what())));
            status = 1;
        }
    }
    return status;
}

// Fonts, and so a GUI application, are needed only for drawing metafiles; a plain application
// starts faster.
bool needsFonts(const ParsedCommandLine& parsed)
{
    const auto* options = std::get_if<ConvertOptions>(&parsed);
    if (options == nullptr)
        return false;
    for (const QString& picture : options->pictures) {
        const QString extension = pictureExtension(picture).toLower();
        if (extension == u"wmf" || extension == u"emf")
            return true;
    }
    return false;
}

}  // namespace
}  // namespace brisolt

int main(int argc, char* argv[])
{
    // Nothing is ever shown: a GUI application, where one is needed, runs on no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(brisolt::keepSeriousMessages);
    QCoreApplication::setApplicationName(QStringLiteral("brisolt-convert"));
    QCoreApplication::setApplicationVersion(QStringLiteral(BRISOLT_VERSION));
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const std::unique_ptr<QCoreApplication> app = brisolt::needsFonts(brisolt::parseCommandLine(arguments))
                                                      ? std::make_unique<QGuiApplication>(argc, argv)
                                                      : std::make_unique<QCoreApplication>(argc, argv);
    return brisolt::run(arguments);
}
