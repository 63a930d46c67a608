// Default handlers: each gives the message to the default procedure.
#include <nzk/GDC.h>
#include <nzk/GWnd.h>
// Gives each message without a special handler its normal behaviour by calling Default(), which
// resends the saved message to the subclassed or system procedure. The arguments are ignored, so a
// derived handler that calls the base version with changed values still passes on the original
// ones. Handlers with a result return that of the default procedure, cast to their own type. They
// rely on the message that NzkCallWndProc stored, so they are meant to be called during dispatch.
void GWnd::OnActivate(UINT, GWnd*, int) { Default(); }
void GWnd::OnActivateApp(WPARAM, LPARAM) { Default(); }
void GWnd::OnCancelMode() { Default(); }
void GWnd::OnCaptureChanged(GWnd*) { Default(); }
void GWnd::OnChar(UINT, UINT, UINT) { Default(); }
void GWnd::OnChildActivate() { Default(); }
// The default procedure answers WM_CLOSE by destroying the window, which leads on to OnDestroy. An
// override that leaves out the base call keeps the window open.
void GWnd::OnClose() { Default(); }
void GWnd::OnContextMenu(GWnd*, POINTS) { Default(); }
void GWnd::OnCopyData(GWnd*, LPARAM) { Default(); }
void GWnd::OnDeadChar(UINT, UINT, UINT) { Default(); }
LRESULT GWnd::OnDeviceChange(WPARAM, LPARAM) { return static_cast<LRESULT>(Default()); }
void GWnd::OnEnable(WPARAM) { Default(); }
void GWnd::OnEndSession(WPARAM) { Default(); }
// The result tells the system whether the background was erased; an override that paints it should
// return nonzero.
int GWnd::OnEraseBkgnd(GDC&) { return static_cast<int>(Default()); }
void GWnd::OnFontChange() { Default(); }
UINT GWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void GWnd::OnGetMinMaxInfo(LPARAM) { Default(); }
void GWnd::OnHScroll(int, int, GWnd*) { Default(); }
void GWnd::OnIconEraseBkgnd(GDC&) { Default(); }
void GWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void GWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void GWnd::OnKillFocus(GWnd*) { Default(); }
void GWnd::OnLButtonDblClk(UINT, POINTS) { Default(); }
void GWnd::OnLButtonDown(UINT, POINTS) { Default(); }
void GWnd::OnLButtonUp(UINT, POINTS) { Default(); }
void GWnd::OnMButtonDblClk(UINT, POINTS) { Default(); }
void GWnd::OnMButtonDown(UINT, POINTS) { Default(); }
void GWnd::OnMButtonUp(UINT, POINTS) { Default(); }
void GWnd::OnMenuSelect(WPARAM, LPARAM) { Default(); }
int GWnd::OnMouseActivate(GWnd*, int, UINT) { return static_cast<int>(Default()); }
void GWnd::OnMouseMove(UINT, POINTS) { Default(); }
// Under signature 46 a result of 0 marks the message as unhandled, so an override that consumes
// the wheel has to return nonzero.
int GWnd::OnMouseWheel(UINT, UINT, POINTS) { return static_cast<int>(Default()); }
void GWnd::OnMove(int, int) { Default(); }
void GWnd::OnMoving(WPARAM, LPARAM) { Default(); }
LRESULT GWnd::OnNcActivate(WPARAM) { return static_cast<LRESULT>(Default()); }
void GWnd::OnNcCalcSize(WPARAM, LPARAM) { Default(); }
// A result of 0 refuses the window: CreateWindowExA then returns null and create() cleans up the
// binding.
int GWnd::OnNcCreate(CREATESTRUCTA*) { return static_cast<int>(Default()); }
LRESULT GWnd::OnNcHitTest(LPARAM) { return static_cast<LRESULT>(Default()); }
void GWnd::OnNcLButtonDblClk(WPARAM, LPARAM) { Default(); }
void GWnd::OnNcLButtonDown(WPARAM, LPARAM) { Default(); }
void GWnd::OnNcLButtonUp(WPARAM, LPARAM) { Default(); }
void GWnd::OnNcMButtonDblClk(WPARAM, LPARAM) { Default(); }
void GWnd::OnNcMButtonDown(WPARAM, LPARAM) { Default(); }
void GWnd::OnNcMButtonUp(WPARAM, LPARAM) { Default(); }
void GWnd::OnNcMouseMove(WPARAM, LPARAM) { Default(); }
void GWnd::OnNcPaint() { Default(); }
void GWnd::OnNcRButtonDblClk(WPARAM, LPARAM) { Default(); }
void GWnd::OnNcRButtonDown(WPARAM, LPARAM) { Default(); }
void GWnd::OnNcRButtonUp(WPARAM, LPARAM) { Default(); }
// The default procedure validates the update region. An override that neither paints through
// BeginPaint nor calls this would receive WM_PAINT again and again.
void GWnd::OnPaint() { Default(); }
void GWnd::OnPaletteChanged(GWnd*) { Default(); }
void GWnd::OnPaletteIsChanging(GWnd*) { Default(); }
UINT GWnd::OnQueryDragIcon() { return static_cast<UINT>(Default()); }
UINT GWnd::OnQueryEndSession() { return static_cast<UINT>(Default()); }
UINT GWnd::OnQueryNewPalette() { return static_cast<UINT>(Default()); }
UINT GWnd::OnQueryOpen() { return static_cast<UINT>(Default()); }
void GWnd::OnRButtonDblClk(UINT, POINTS) { Default(); }
void GWnd::OnRButtonDown(UINT, POINTS) { Default(); }
void GWnd::OnRButtonUp(UINT, POINTS) { Default(); }
LRESULT GWnd::OnRegisteredMouseWheel(WPARAM, LPARAM) { return static_cast<LRESULT>(Default()); }
int GWnd::OnSetCursor(GWnd*, int, UINT) { return static_cast<int>(Default()); }
void GWnd::OnSetFocus(GWnd*) { Default(); }
void GWnd::OnShowWindow(WPARAM, LPARAM) { Default(); }
void GWnd::OnSize(UINT, int, int) { Default(); }
void GWnd::OnSizing(WPARAM, LPARAM) { Default(); }
void GWnd::OnSpoolerStatus(WPARAM, LPARAM) { Default(); }
void GWnd::OnStyleChanged(WPARAM, LPARAM) { Default(); }
void GWnd::OnStyleChanging(WPARAM, LPARAM) { Default(); }
void GWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
// Moving, sizing and closing from the system menu are carried out by the default procedure, so an
// override should pass on the commands it does not use.
void GWnd::OnSysCommand(WPARAM, LPARAM) { Default(); }
void GWnd::OnSysDeadChar(UINT, UINT, UINT) { Default(); }
void GWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void GWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void GWnd::OnTCard(WPARAM, LPARAM) { Default(); }
void GWnd::OnTimeChange() { Default(); }
void GWnd::OnTimer(WPARAM) { Default(); }
void GWnd::OnVScroll(int, int, GWnd*) { Default(); }
// The default procedure sends WM_SIZE and WM_MOVE from here. An override that skips it also
// silences OnSize and OnMove.
void GWnd::OnWindowPosChanged(LPARAM) { Default(); }
void GWnd::OnWindowPosChanging(LPARAM) { Default(); }
