// The dialog templates of the library's module.

#include <platform/Dialog.h>
#include <platform/MessageBox.h>

#include <string>

#include "DigitUi.h"

using namespace platform;

namespace {

// Builds the in-memory templates of the library's seven dialogs and registers them with its
// module. One function per dialog lists its controls through small helpers that fix the window
// class and styles, and dialog() wraps the list with the common frame style. addDialogTemplates
// then files each template under its numeric id, once the module's instance exists. The control
// ids of a template follow directly after the template's own id (14010 holds 14011 and 14012), so
// a new control must not run into the next template's range.
constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// The low style bits mean something different for each window class, so each of these values fits
// only its own kind of control: ES_ for edit, CBS_ for combobox, SS_ for static.
constexpr DWORD ES_AUTOHSCROLL = 0x80;
constexpr DWORD CBS_DROPDOWNLIST = 0x3;
constexpr DWORD CBS_DISABLENOSCROLL = 0x800;
constexpr DWORD SS_BLACKFRAME = 0x7;
constexpr DWORD SS_ETCHEDFRAME = 0x12;

// The helpers below all end here. The rectangle is in dialog units relative to the dialog, as in a
// Win32 template, and the child and visible bits are added for every control.
DialogItem item(const char* cls, std::string text, int id, DWORD style, short x, short y, short cx,
                short cy) {
  DialogItem it;
  it.className = cls;
  it.text = std::move(text);
  it.id = id;
  it.style = kChild | style;
  it.x = x;
  it.y = y;
  it.cx = cx;
  it.cy = cy;
  return it;
}

// Fixed captions share the id -1 and cannot be told apart by id; a text that has to be found by id
// gets its own, such as 14031.
DialogItem label(std::string text, short x, short y, short cx, short cy, DWORD style = SS_LEFT,
                 int id = -1) {
  return item("static", std::move(text), id, style, x, y, cx, cy);
}
DialogItem edit(int id, short x, short y, short cx, short cy) {
  return item("edit", "", id, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, x, y, cx, cy);
}
// Only the button with id IDOK becomes the default one, so a dialog that has just IDCANCEL has no
// default push button.
DialogItem push(int id, std::string text, short x, short y, short cx, short cy) {
  return item("button", std::move(text), id,
              WS_TABSTOP | (id == IDOK ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), x, y, cx, cy);
}
// WS_GROUP on the first button starts a new set, which runs up to the next control with that
// style. Without it, choosing a speed would clear the chosen port, since automatic radio buttons
// switch off the others of their set.
DialogItem radio(int id, std::string text, short x, short y, short cx, short cy, bool first) {
  return item("button", std::move(text), id,
              BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0), x, y, cx, cy);
}
DialogItem group(int id, std::string text, short x, short y, short cx, short cy) {
  return item("button", std::move(text), id, BS_GROUPBOX, x, y, cx, cy);
}
// For a combobox the height cy covers the opened list as well as the closed field, hence values
// such as 62 and 70.
DialogItem dropList(int id, short x, short y, short cx, short cy, DWORD extra = 0) {
  return item("combobox", "", id, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | extra, x, y, cx, cy);
}

DialogTemplate dialog(std::string caption, short x, short y, short cx, short cy,
                      std::vector<DialogItem> items) {
  DialogTemplate t;
  t.style = kDialogStyle | DS_SETFONT;
  t.x = x;
  t.y = y;
  t.cx = cx;
  t.cy = cy;
  t.caption = std::move(caption);
  t.items = std::move(items);
  return t;
}

DialogTemplate puntiSparsi() {
  return dialog("Input Coord. Calibr. Pt. Sparsi", 110, 90, 135, 65,
                {label("Coord. Est (Y)", 10, 10, 58, 8), label("Coord. Nord (X)", 10, 25, 58, 8),
                 edit(14011, 70, 8, 55, 12), edit(14012, 70, 23, 55, 12),
                 push(IDOK, "&OK", 10, 45, 50, 14), push(IDCANCEL, "&Annulla", 75, 45, 50, 14)});
}

// Odd ids are the east column and even ids the north one: 14021 and 14022 take the number of
// squares, 14023 and 14024 the first value, 14025 and 14026 the interval.
DialogTemplate griglia() {
  return dialog(
      "Input Coord. Calibr. Griglia", 85, 80, 209, 109,
      {label("Num. quadrati", 9, 23, 60, 12), label("Val. iniziale", 9, 43, 60, 12),
       label("Val. intervallo", 9, 63, 60, 12), label("C. Est (Y)", 77, 7, 56, 11, SS_CENTER),
       label("C. Nord (X)", 145, 7, 56, 11, SS_CENTER), edit(14021, 77, 21, 56, 12),
       edit(14022, 145, 21, 56, 12), edit(14023, 77, 41, 56, 12), edit(14024, 145, 41, 56, 12),
       edit(14025, 77, 61, 56, 12), edit(14026, 145, 61, 56, 12), push(IDOK, "&OK", 60, 89, 50, 14),
       push(IDCANCEL, "&Annulla", 126, 89, 50, 14)});
}

DialogTemplate puntoTavoletta() {
  return dialog(
      "", 110, 90, 188, 70,
      {push(IDCANCEL, "&Annulla", 69, 45, 50, 14),
       label("Digitalizza il Punto di   C.  Est (Y) :", 10, 11, 110, 11, SS_RIGHT),
       label("C. Nord (X) :", 10, 25, 110, 11, SS_RIGHT),
       label("1", 130, 11, 50, 11, SS_RIGHT, 14031), label("1", 130, 25, 50, 11, SS_RIGHT, 14032)});
}

DialogTemplate configurazione() {
  std::vector<DialogItem> items = {
      label("", 6, 6, 186, 20, SS_ETCHEDFRAME),
      label("Tipo tavoletta", 13, 12, 47, 8),
      dropList(14041, 72, 10, 108, 62, CBS_DISABLENOSCROLL),
      group(14042, "Porta", 7, 27, 38, 67),
  };
  // Gives a set of radio buttons consecutive ids and rows 13 units apart: the speeds start at
  // 14057 and y 38, so "19200" gets 14059 and y 64. The next set starts at 14060 with no gap, so
  // an added choice means renumbering what follows.
  auto radios = [&](int first, std::vector<std::string> texts, short x, short y, short cx) {
    for (size_t k = 0; k < texts.size(); ++k) {
      items.push_back(radio(first + static_cast<int>(k), texts[k], x,
                            static_cast<short>(y + 13 * k), cx, 12, k == 0));
    }
  };
  radios(14053, {"Com1", "Com2", "Com3", "Com4"}, 11, 38, 32);
  // \xE0 is the Windows-1252 letter à. It stands last in the literal because a hex digit right
  // after it would be read as part of the escape.
  items.push_back(group(14043, "Velocit\xE0", 55, 27, 40, 54));
  radios(14057, {"4800", "9600", "19200"}, 59, 38, 33);
  items.push_back(group(14044, "Parit\xE0", 105, 27, 40, 54));
  radios(14060, {"No", "Even", "Odd"}, 109, 38, 34);
  items.push_back(group(14045, "Bit", 155, 27, 37, 38));
  radios(14063, {"7", "8"}, 162, 38, 28);
  items.push_back(group(14046, "Stop", 155, 69, 37, 38));
  radios(14065, {"1", "2"}, 162, 80, 28);
  items.push_back(group(14047, "Reset", 7, 108, 38, 40));
  radios(14067, {"No", "Si"}, 11, 119, 32);
  items.push_back(group(14048, "Risoluzione", 55, 89, 90, 60));
  radios(14069, {"200", "500", "1000"}, 59, 106, 84);
  items.push_back(group(14049, "Bottoni", 155, 110, 37, 39));
  radios(14072, {"4", "16"}, 162, 121, 29);
  items.push_back(push(IDOK, "&OK", 4, 159, 35, 14));
  items.push_back(push(IDCANCEL, "&Annulla", 43, 159, 35, 14));
  items.push_back(push(14050, "&Bottoni", 82, 159, 35, 14));
  items.push_back(push(14051, "&Limiti", 121, 159, 35, 14));
  items.push_back(push(14052, "&Prova", 160, 159, 35, 14));
  return dialog("Scelta Tavoletta", 50, 30, 199, 178, std::move(items));
}

DialogTemplate funzioniBottone() {
  std::vector<DialogItem> items = {
      label("Bott.", 3, 3, 16, 8, SS_RIGHT), label("Funzione", 23, 3, 76, 8),
      label("Bott.", 123, 3, 16, 8, SS_RIGHT), label("Funzione", 143, 3, 76, 8)};
  for (int column = 0; column < 2; ++column) {
    const short x = static_cast<short>(column * 120);
    for (int k = 1; k <= 8; ++k) {
      // Buttons are numbered down the columns from 1 to 16. Column 1 with k = 3 is button 11, at x
      // offset 120 and top 45, with label 14107 and list 14091.
      const int button = column * 8 + k;
      const short top = static_cast<short>(15 + 15 * (k - 1));
      items.push_back(label(std::to_string(button), static_cast<short>(1 + x),
                            static_cast<short>(top + 2), 14, 8, SS_RIGHT, 14096 + button));
      // The lists take ids 14081 to 14096 and the labels 14097 to 14112, so the two ranges touch;
      // a seventeenth button would give its list the id of the first label.
      items.push_back(dropList(14080 + button, static_cast<short>(23 + x), top, 92, 70));
    }
  }
  items.push_back(push(IDOK, "&OK", 55, 139, 60, 14));
  items.push_back(push(IDCANCEL, "&Annulla", 125, 139, 60, 14));
  return dialog("Definizione Funzioni Bottone", 8, 43, 240, 157, std::move(items));
}

DialogTemplate limiti() {
  return dialog(
      "Limiti Tavoletta", 110, 90, 160, 70,
      {label("Digitalizza", 5, 10, 150, 11, SS_CENTER), label("", 5, 25, 150, 11, SS_CENTER, 14035),
       push(IDCANCEL, "&Annulla", 55, 47, 50, 14)});
}

// The frame 14121 has no text; 14122, 14123 and 14124 are the east, north and button values beside
// it.
DialogTemplate prova() {
  return dialog(
      "Prova Tavoletta", 55, 85, 206, 114,
      {label("", 7, 8, 132, 99, SS_BLACKFRAME, 14121), label("Coord. Est (Y):", 149, 10, 47, 10),
       label("1", 150, 22, 40, 10, SS_RIGHT, 14122), label("Coord. Nord (X):", 148, 34, 51, 10),
       label("1", 146, 46, 44, 10, SS_RIGHT, 14123), label("Bottone", 149, 66, 27, 10),
       label("0", 176, 66, 14, 10, SS_RIGHT, 14124), push(IDCANCEL, "&Fine", 145, 92, 55, 14)});
}

}  // namespace

namespace digit_ui {

void addDialogTemplates(HINSTANCE instance) {
  addDialogTemplate(instance, 14010, puntiSparsi());
  addDialogTemplate(instance, 14020, griglia());
  addDialogTemplate(instance, 14030, puntoTavoletta());
  addDialogTemplate(instance, 14034, limiti());
  addDialogTemplate(instance, 14040, configurazione());
  addDialogTemplate(instance, 14080, funzioniBottone());
  addDialogTemplate(instance, 14120, prova());
}

}  // namespace digit_ui
