#pragma once
// Control objects: the base of every control (an item of the parent's
// dialog resource, or a window the library creates from a system class),
// push and check buttons, the group box, the static text and the scroll bar.
// Module and thread default to the parent's.

#include <nzk/GWnd.h>
#include <nzk/nzk_export.h>
#include <platform/Controls.h>

#include <string>

using platform::SCROLLINFO;

class NZK_EXPORT GControl : public GWnd {
 public:
  // The item `id` of the parent's dialog, bound when the parent is set up.
  GControl(GWnd* parent, int id, GModule* module = nullptr, GThread* thread = nullptr);
  // A control of a system class, created by the parent's setupWindow with
  // WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP.
  GControl(GWnd* parent, int id, const char* className, const char* text, int x, int y, int width,
           int height, GModule* module = nullptr, GThread* thread = nullptr);

  // Binds or creates the window; a window subclassed after it exists (a
  // system control) is set up here, as it never sees its WM_CREATE.
  int create() override;
  using GWnd::create;
  int getID() const { return m_id; }

 protected:
  int m_id;

 private:
  std::string m_text;  // the creation text, kept for create()
};

class NZK_EXPORT GButton : public GControl {
 public:
  GButton(GWnd* parent, int id, GModule* module = nullptr, GThread* thread = nullptr);
  GButton(GWnd* parent, int id, const char* text, int x, int y, int width, int height,
          bool isDefault = false, GModule* module = nullptr, GThread* thread = nullptr);

  void click();
  HICON getImage() const;
  HICON setImage(HICON image);
  void setState(bool pushed);
  UINT getState() const;
  void setStyle(DWORD style, bool redraw = true);
};

class GGroupBox;

// A check box or radio button; with a group box, every change of its check
// (by program or by the user's click) tells the group box.
class NZK_EXPORT GCheckButton : public GButton {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  GCheckButton(GWnd* parent, int id, GGroupBox* group, GModule* module = nullptr,
               GThread* thread = nullptr);
  GCheckButton(GWnd* parent, int id, const char* text, int x, int y, int width, int height,
               GGroupBox* group, GModule* module = nullptr, GThread* thread = nullptr);

  unsigned short getCheck() const;
  void setCheck(unsigned short state);
  void check() { setCheck(1); }
  void uncheck() { setCheck(0); }
  // 0, 1, 2, 0 for a three-state auto box; 0 and 1 otherwise.
  void toggle();
  GGroupBox* getGroup() const { return m_group; }
  void setGroup(GGroupBox* group) { m_group = group; }

 protected:
  void OnRefBNClicked();

 private:
  GGroupBox* m_group;  // not owned
};

// Tells its parent, with WM_COMMAND (own id, BN_CLICKED) posted, that a
// button of the group changed.
class NZK_EXPORT GGroupBox : public GControl {
 public:
  GGroupBox(GWnd* parent, int id, GModule* module = nullptr, GThread* thread = nullptr);
  GGroupBox(GWnd* parent, int id, const char* text, int x, int y, int width, int height,
            GModule* module = nullptr, GThread* thread = nullptr);

  virtual void selectionChanged(int id);
  bool getNotifyParent() const { return m_notifyParent; }
  void setNotifyParent(bool notify) { m_notifyParent = notify; }
  int getText(char* buffer, int size) const { return getWindowText(buffer, size); }
  void setText(const char* text) { setWindowText(text); }
  int getTextLen() const { return getWindowTextLength(); }

 private:
  bool m_notifyParent = true;
};

class NZK_EXPORT GStatic : public GControl {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  GStatic(GWnd* parent, int id, GModule* module = nullptr, GThread* thread = nullptr);
  GStatic(GWnd* parent, int id, const char* text, int x, int y, int width, int height,
          GModule* module = nullptr, GThread* thread = nullptr);

  virtual void clear();
  void setText(const char* text) { setWindowText(text); }
  int getText(char* buffer, int size) const { return getWindowText(buffer, size); }
  int getTextLen() const { return getWindowTextLength(); }
  // "%ld" and "%lf", with a decimal point whatever the locale.
  void setValue(long value);
  void setValue(double value);
  HICON getIcon() const;
  HICON setIcon(HICON icon);

 protected:
  void OnSize(UINT type, int cx, int cy);
};

// A scroll bar that keeps its own position: the reflected scroll messages
// move it before the parent's map sees them.
class NZK_EXPORT GScrollBar : public GControl {
  NZK_DECLARE_MESSAGE_MAP()
 public:
  GScrollBar(GWnd* parent, int id, GModule* module = nullptr, GThread* thread = nullptr);
  // A height (horizontal) or width (vertical) of 0 takes the system's.
  GScrollBar(GWnd* parent, int id, int x, int y, int width, int height, bool horizontal,
             GModule* module = nullptr, GThread* thread = nullptr);

  void setupWindow() override;
  virtual void getRange(long& min, long& max);
  virtual long getPosition();
  virtual void setRange(long min, long max);
  virtual void setPosition(long position);
  virtual long deltaPos(long delta);
  virtual void getScrollInfo(SCROLLINFO& info);
  virtual void setScrollInfo(SCROLLINFO& info, bool redraw);
  virtual void SBLineUp();
  virtual void SBLineDown();
  virtual void SBPageUp();
  virtual void SBPageDown();
  virtual void SBThumbPosition(long position);
  virtual void SBThumbTrack(long position);
  virtual void SBTop();
  virtual void SBBottom();
  virtual void SBEndScroll();

  long getLineMagnitude() const { return m_lineMagnitude; }
  void setLineMagnitude(long step) { m_lineMagnitude = step; }
  long getPageMagnitude() const { return m_pageMagnitude; }
  // The page step and the bar's page size.
  void setPageMagnitude(long step);
  void HScroll(int code, int position);
  void VScroll(int code, int position);

 private:
  long m_lineMagnitude = 1;
  long m_pageMagnitude = 10;
};
