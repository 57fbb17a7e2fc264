/*
 * Drives the real main window without a user and carries measurements between processes. The
 * window is built on dialogs that answer by themselves, and each change of tab is painted and its
 * events processed before control returns to the caller. A child process prints its figures as
 * key=value words; the parent starts it through a shell, reads its output to the end and parses
 * the last line back into the same kind of map. A reported error or a failed child ends the
 * process with status 2.
 */
#include "bench/window_harness.h"

#include <QApplication>
#include <QTabWidget>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace brisolt::bench {

void BenchDialogs::showError(QWidget*, const QString& text)
{
    // A benchmark that meets an error measures nothing worth printing.
    std::fprintf(stderr, "error report: %s\n", qPrintable(text));
    std::exit(2);
}

ShownWindow::ShownWindow(const AvailableMemory* memory)
{
    // The struct declares dialogs before form, so they are built first and outlive the window that
    // is given them.
    form = std::make_unique<MainWindow>(dialogs, nullptr, memory);
    form->showCentred();
    form->activateWindow();
    QApplication::processEvents();
}

ShownWindow::~ShownWindow() = default;

void ShownWindow::showColourTab()
{
    form->pages->setCurrentWidget(form->colourTab.page);
    // repaint() paints at once instead of queueing an update, so the cost of the first painting
    // falls here and not in a caller's timing.
    form->repaint();
    QApplication::processEvents();
}

void ShownWindow::showBlackAndWhiteTab()
{
    form->pages->setCurrentWidget(form->bwTab.page);
    form->repaint();
    QApplication::processEvents();
}

void ShownWindow::showPicture(bool colour, const QImage& picture)
{
    if (colour) {
        form->colourTab.picture->setBitmap(picture);
        showColourTab();
    } else {
        form->bwTab.picture->setBitmap(picture);
        showBlackAndWhiteTab();
    }
}

QImage syntheticPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed starts the same noise sequence at every call.
    std::mt19937 noise(20261215);
    std::uniform_int_distribution<int> grain(-6, 6);
    const double cx = width * 0.4, cy = height * 0.55, radius = std::min(width, height) * 0.3;
    for (int y = 0; y < height; ++y) {
        // Format_RGB32 stores each pixel as one QRgb, so a scan line can be filled as an array of
        // them.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // A sky-to-ground gradient with a bright disc, like a sunlit object.
            double r = 40 + 150.0 * y / height, g = 80 + 100.0 * x / width, b = 200 - 150.0 * y / height;
            const double dx = x - cx, dy = y - cy;
            // Squared distances spare a square root per pixel. At 640x480 the disc is centred on
            // (256, 264) with a radius of 144.
            if (dx * dx + dy * dy < radius * radius) {
                r += 70;
                g += 60;
                b -= 40;
            }
            const auto channel = [&](double value) { return std::clamp(static_cast<int>(value) + grain(noise), 0, 255); };
            line[x] = qRgb(channel(r), channel(g), channel(b));
        }
    }
    return image;
}

namespace {

// A figure of /proc/self/status, in kibibytes.
long statusFigureKiB(const char* name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(name) + ":";
    while (std::getline(status, line)) {
        // The colon in the key keeps a longer name with the same beginning from matching; strtol
        // skips the blanks before the number and stops at the unit.
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    }
    // Also the answer when the file cannot be opened, since the loop then reads no line.
    return -1;
}

}  // namespace

long peakMemoryKiB()
{
    return statusFigureKiB("VmHWM");
}

long residentMemoryKiB()
{
    return statusFigureKiB("VmRSS");
}

void printFigures(const Figures& figures)
{
    // Seventeen significant digits bring a double back exactly when runChild parses it.
    for (const auto& [key, value] : figures)
        std::printf("%s=%.17g ", key.c_str(), value);
    std::printf("\n");
    std::fflush(stdout);
}

Figures runChild(const std::vector<std::string>& arguments, const std::vector<std::string>& launcher)
{
    // This program's own file: /proc/self/exe would name the shell that popen starts.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command;
    for (const std::string& word : launcher)
        command += "'" + word + "' ";
    command += "'" + self + "'";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    FILE* child = popen(command.c_str(), "r");
    if (child == nullptr) {
        std::perror("popen");
        std::exit(2);
    }
    std::string output;
    char buffer[4096];
    // Reading to the end of the pipe before pclose() keeps the child from blocking on a full pipe
    // while the parent waits for it.
    while (std::fgets(buffer, sizeof buffer, child) != nullptr)
        output += buffer;
    if (pclose(child) != 0) {
        std::fprintf(stderr, "case '%s' failed:\n%s\n", command.c_str(), output.c_str());
        std::exit(2);
    }
    // The figures are the last line; anything before it is the child's chatter.
    Figures figures;
    // The search starts before the final newline, which would otherwise be found itself. For
    // "note\na=1 \n", 10 characters long, it starts at 8 and finds the break at 4, leaving "a=1 ".
    // With no earlier break the whole output is the line.
    const auto lastLine = output.find_last_of('\n', output.size() >= 2 ? output.size() - 2 : 0);
    std::istringstream words(lastLine == std::string::npos ? output : output.substr(lastLine + 1));
    std::string word;
    while (words >> word) {
        // Words without an equals sign are passed over, and a repeated key keeps its last value.
        const auto equals = word.find('=');
        if (equals != std::string::npos)
            figures[word.substr(0, equals)] = std::strtod(word.c_str() + equals + 1, nullptr);
    }
    return figures;
}

double digestOf(const QString& text)
{
    // FNV-1a over the UTF-16 units, kept within a double's exact integers.
    std::uint64_t hash = 1469598103934665603ULL;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 1099511628211ULL;
    }
    // Dropping 12 of 64 bits leaves 52, within the 53 that a double holds exactly.
    return static_cast<double>(hash >> 12);
}

}  // namespace brisolt::bench
