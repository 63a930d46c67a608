// The library's entry, its extension-module record, menus and string table.

#include <qvr8vspn/Module.h>

#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Sets up the library when it is loaded and supplies its resources from code instead of a resource
// script. On process attach the entry function registers strings, menus, accelerators, dialogs and
// icon groups under the instance handle, then initialises this record and links it into the MFC
// chain of extension modules. On detach the record is terminated. Other code reaches the record
// through Qvr8vspnModule, for example to make its resource handle current while windows are
// created.
AFX_EXTENSION_MODULE moduleRecord;
// Owned by the extension module chain once created, so it is never deleted here.
CDynLinkLibrary* resourceLink = nullptr;

using Item = AfxMenuItem;

// The false is the grayed flag, and the empty list marks an item that opens no submenu.
Item cmd(UINT id, std::string text) { return Item{id, std::move(text), false, {}}; }
// A default item, with no text and no children, serves as the separator.
Item separator() { return Item{}; }
// A popup sends no command of its own, so its id is 0; its children make it a submenu.
Item popup(std::string text, std::vector<Item> items) {
  return Item{0, std::move(text), false, std::move(items)};
}

// The menus 190, 192 and 193 differ only in their edit popup.
std::vector<Item> templateMenu(UINT id) {
  std::vector<Item> edit;
  // Menu 190 offers only row deletion, while 192 and 193 share the clipboard and search commands.
  // The selection operations are added for 193 alone.
  if (id == 190) {
    edit = {cmd(13121, "&Cancella riga\tF8")};
  } else {
    edit = {cmd(13101, "&Taglia\tCtrl+X"),
            cmd(13102, "&Copia\tCtrl+C"),
            cmd(13103, "I&ncolla\tCtrl+V"),
            cmd(13105, "&Inserisci le celle copiate\tCtrl+I"),
            cmd(13106, "A&ggiungi le celle copiate\tCtrl+G"),
            separator(),
            cmd(13111, "T&rova nel libretto..\tCtrl+F"),
            cmd(13115, "Tro&va il successivo\tF3"),
            cmd(13112, "Tr&ova in grafica"),
            separator(),
            cmd(13121, "&Elimina riga\tF8")};
    if (id == 193) edit.push_back(cmd(13122, "O&perazioni sulla Selezione..."));
  }
  // Built apart because cmd() makes enabled items and this one has to start grayed.
  Item recent = cmd(57616, "Ultimo file usato");
  recent.grayed = true;
  return {
      popup("&File", {cmd(57600, "&Nuovo\tCtrl+N"), cmd(57601, "&Apri...\tCtrl+A"),
                      cmd(57602, "&Chiudi"), cmd(57603, "&Salva\tCtrl+S"),
                      cmd(57604, "Sa&lva con nome..."), cmd(57611, "Sal&va una copia..."),
                      separator(), cmd(17004, "Inserisci &file di coordinate..."), separator(),
                      recent, separator(), cmd(57665, "&Esci")}),
      popup("&Modifica", edit),
      popup("&Visualizza",
            {popup("Vista",
                   {cmd(10008, "Espandi"), separator(), cmd(10006, "Dividi verticalmente"),
                    cmd(10005, "Dividi orizzontalmente"), separator(), cmd(10009, "Scambia")}),
             separator(), cmd(10004, "Gestione barre pulsanti..."), cmd(10010, "Vista ad albero"),
             cmd(59393, "Barra di st&ato")}),
      popup("&Inserisci", {cmd(13201, "&Inserisce riga\tF5"), cmd(13202, "&Aggiunge riga\tF6")}),
      popup("&Uscite",
            {cmd(13401, "&Stampa tutti i gruppi"), cmd(13402, "Stampa &con scelta gruppi"),
             separator(), cmd(13404, "Su file &ASCII")}),
      popup("Fi&nestra",
            {cmd(57650, "&Sovrapponi"), cmd(57651, "&Affianca"), cmd(57649, "&Disponi icone")}),
      popup("&?", {cmd(57670, "Guida in linea..."), separator(),
                   cmd(57664, "Infor&mazioni su Tarvelina...")}),
  };
}

// The context menu of the grid pages.
std::vector<Item> contextMenu() {
  // The outer popup has no text because it only wraps the items: a context menu is normally shown
  // from the first submenu of a loaded menu, not from the menu bar itself.
  return {popup(
      "",
      {cmd(13101, "&Taglia\tCtrl+X"), cmd(13102, "&Copia\tCtrl+C"), cmd(13103, "I&ncolla\tCtrl+V"),
       cmd(13105, "&Inserisci le celle copiate\tCtrl+I"),
       cmd(13106, "A&ggiungi le celle copiate\tCtrl+G"), separator(),
       cmd(13111, "T&rova in Libretto...\tCtrl+F"), cmd(13115, "Tro&va il successivo\tF3"),
       cmd(13112, "Tr&ova in grafica"), separator(), cmd(13122, "O&perazioni sulla Selezione..."),
       separator(), cmd(13201, "In&serisce riga\tF5"), cmd(13202, "&Aggiunge riga\tF6"),
       cmd(13121, "&Elimina riga\tF8")})};
}

// The shortcuts written after the tab in the menu texts are only labels; the keys work through
// this table, so a change in one place needs the same change in the other. Menu 190 gets three
// entries, F5, F6 and F8. The others get seven, with Ctrl+I, Ctrl+G, Ctrl+F and F3 besides.
std::vector<AfxAccel> accelTable(UINT id) {
  auto key = [](WORD vk, WORD command, bool ctrl = false) {
    AfxAccel a;
    // With FVIRTKEY the key is a virtual key code, not a character. For letters that code equals
    // the capital, so 'I' works and 'i' would name another key.
    a.flags = static_cast<BYTE>(AfxAccel::FVIRTKEY | (ctrl ? AfxAccel::FCONTROL : 0));
    a.key = vk;
    a.cmd = command;
    return a;
  };
  std::vector<AfxAccel> table;
  if (id != 190) table = {key('I', 13105, true), key('G', 13106, true)};
  for (AfxAccel a : {key(VK_F5, 13201), key(VK_F6, 13202), key(VK_F8, 13121)}) table.push_back(a);
  // Both templates' menus show Ctrl+F and F3.
  if (id != 190) {
    table.push_back(key('F', 13111, true));
    table.push_back(key(VK_F3, 13115));
  }
  return table;
}

// Built on the first call and kept for the life of the process, so the returned reference stays
// valid. In command strings the part before the newline is the status bar prompt and the part
// after it the tooltip, as MFC expects. Strings 4221 and 4231 hold newline-separated column
// titles, the form that SetHeaderData splits, so the order of their pieces must follow the order
// of the data columns.
const std::vector<std::pair<UINT, std::string>>& stringTable() {
  // Accented letters are single-byte hex escapes. Such an escape absorbs the hex digits that
  // follow it, so a letter from a to f directly after one would need a split literal.
  static const std::vector<std::pair<UINT, std::string>> strings = {
      {190, "Gruppo\n\n\n\n"},
      {191, "Propriet\xE0"},
      {192, "Libretto Punti noti\n\n\n\n"},
      {193, "Gruppo"},
      {4220, "Libretto Punti noti"},
      {4221, "N.\nNome\nDescrizione\nCommento\nData\nN.Ptn."},
      {4230, "Gruppo"},
      {4231, "N.\nNome\nCoord. Nord (X)\nCoord. Est (Y)\nQuota\nCodice"},
      {13101, "Taglia la selezione e la copia negli appunti\nTaglia"},
      {13102, "Copia la selezione negli appunti\nCopia"},
      {13103, "Incolla nella posizione corrente il contenuto degli appunti\nIncolla"},
      {13105,
       "Inserisce nella posizione corrente il contenuto degli appunti\nInserisci le celle copiate"},
      {13106,
       "Aggiunge nella posizone corrente il contenuto degli appunti\nAggiungi le celle copiate"},
      {13111, "Trova un punto nel Libretto Punti Noti\nTrova in Libretto"},
      {13112, "Trova il punto in grafica\nTrova in Grafica"},
      {13115, "Trova il prossimo punto noto"},
      {13121, "Cancella la riga su cui \xE8 posizionato il cursore\nCancella riga"},
      {13122, "Operazione sulla selezione\nOp. selez."},
      {13201,
       "Inserisce una riga prima di quella su cui \xE8 posizionato il cursore\nInserisce riga"},
      {13202, "Aggiunge una riga dopo quella su cui \xE8 posizionato il cursore\nAggiunge riga"},
      {13401, "Stampa tutto il Libretto\nStampa Libr. comp."},
      {13402, "Stampa una selezione del Libretto\nStampa Libr. selez."},
      {13404, "Crea un file contenente il Libretto\nLibr. su file"},
      {17004, "Inserisce i punti presi da un file di testo"},
      {57611, "Salva una copia del documento corrente"},
      {57664, "Mostra le informazioni sul programma\nInformazioni su"},
      {57670, "Apre la guida di Tarvelina"},
  };
  return strings;
}

// The entry function calls this before the module record is initialised, so it works from the
// instance handle alone.
void registerResources(HINSTANCE instance) {
  addStrings(instance, stringTable());
  // Menu and accelerator table share an id, because an MFC frame loads both, along with its title
  // string, by one resource id.
  for (UINT id : {190u, 192u, 193u}) {
    AfxAddMenuResource(instance, id, templateMenu(id));
    AfxAddAccelResource(instance, id, accelTable(id));
  }
  AfxAddMenuResource(instance, 4201, contextMenu());
  for (auto [id, caption] : std::vector<std::pair<UINT, std::string>>{
           {4221, "Gruppi"}, {4222, "My Page"}, {4231, "Punti"}, {4232, "Riepilogo"}})
    AfxAddDialogResource(instance, id, caption);
  // 14 is the number Windows assigns to the icon group resource type.
  const char* const RT_GROUP_ICON = MAKEINTRESOURCEA(14);
  // Two groups are keyed by number and the last by name, so a lookup must use the same form.
  addResource(instance, RT_GROUP_ICON, MAKEINTRESOURCEA(190), {0});
  addResource(instance, RT_GROUP_ICON, MAKEINTRESOURCEA(192), {0});
  addResource(instance, RT_GROUP_ICON, "IDR_TARVEL_PNT_DATA_STA", {0});
}

}  // namespace

AFX_EXTENSION_MODULE& Qvr8vspnModule() { return moduleRecord; }

HINSTANCE Qvr8vspnInstance() {
  // The static makes the registration happen once, on the first call; later calls return the same
  // handle.
  static HINSTANCE instance = registerModule("qvr8vspn");
  return instance;
}

// Returning FALSE on attach makes the library load fail. Thread notifications match neither branch
// and simply report success.
BOOL Qvr8vspnEntry(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) {
    if (instance) registerResources(instance);
    // Has to come before the link object, which is constructed from the record filled in here.
    if (!AfxInitExtensionModule(moduleRecord, instance)) return FALSE;
    resourceLink = new CDynLinkLibrary(moduleRecord);
  } else if (reason == DLL_PROCESS_DETACH) {
    // The extension module's end frees its link in the chain.
    AfxTermExtensionModule(moduleRecord);
    // The object is already gone at this point, so only the pointer is cleared.
    resourceLink = nullptr;
  }
  return TRUE;
}
