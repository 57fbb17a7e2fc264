#pragma once
// The controls of the window's two tabs, as the layout builds them. Each keeps its designed
// name as its object name (given after each member), by which the window can be inspected.
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QWidget;

namespace brisolt {

class ColourTextEdit;
class PictureHolder;

// The colour view's menu: cut, copy, paste, delete, a separator, select all, clear.
struct ColourViewMenu {
    QMenu* menu = nullptr;            // PopupMenu1
    QAction* cut = nullptr;           // N3
    QAction* copy = nullptr;          // N1
    QAction* paste = nullptr;         // N2
    QAction* deleteText = nullptr;    // N6
    QAction* separator = nullptr;     // N7
    QAction* selectAll = nullptr;     // N4
    QAction* clear = nullptr;         // N5
};

// "Color (Word pad)": the picture typed in colour, one chosen character a pixel.
struct ColourTab {
    QWidget* page = nullptr;               // TabSheet1
    PictureHolder* picture = nullptr;      // Image1
    ColourTextEdit* view = nullptr;        // re1
    QGroupBox* options = nullptr;          // GroupBox1
    QPushButton* render = nullptr;         // Button1
    QComboBox* fontSize = nullptr;         // ComboBox1
    QCheckBox* doubleHeight = nullptr;     // CheckBox1, "2xY"
    QCheckBox* doubleWidth = nullptr;      // CheckBox2, "2xX"
    QPushButton* openPicture = nullptr;    // Button2
    QPushButton* saveText = nullptr;       // Button3
    QPushButton* clearText = nullptr;      // Button4
    QPushButton* exit = nullptr;           // Button5
    QLineEdit* artCharacter = nullptr;     // Edit1
    QPushButton* chooseFont = nullptr;     // Button6
    QStatusBar* statusBar = nullptr;       // sb1
    std::array<QLabel*, 5> statusPanels{}; // sb1Panel0 … sb1Panel4
    ColourViewMenu viewMenu;
};

// "BW (Notepad)": the picture's lightness typed as the tone ramp's characters, twice a pixel.
struct BlackAndWhiteTab {
    QWidget* page = nullptr;               // TabSheet2
    PictureHolder* picture = nullptr;      // Image2
    QPlainTextEdit* view = nullptr;        // Memo1
    QGroupBox* options = nullptr;          // GroupBox2
    QPushButton* render = nullptr;         // Button7
    // The tone ramp's characters, darkest band first.
    std::array<QLineEdit*, 5> rampFields{}; // Edit2 … Edit6
    QComboBox* fontSize = nullptr;         // ComboBox2
    QPushButton* exit = nullptr;           // Button8
    QPushButton* saveText = nullptr;       // Button9
    QPushButton* openPicture = nullptr;    // Button10
};

}  // namespace brisolt
