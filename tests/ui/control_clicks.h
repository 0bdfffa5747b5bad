#pragma once
// Mouse clicks and keys on the main window's controls, sent as Qt events to
// the widgets a user would click: a toolbar button's own button, a menu of
// the menu bar and the item in the menu that drops down, a list view's row,
// a shortcut key of the window.
// The form must be shown (offscreen is enough).

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "platform/vcl/control.h"
#include "platform/vcl/form.h"
#include "platform/vcl/list_view.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/tool_bar.h"

namespace ui_test {

// The button widget that shows a toolbar button (null when it has none).
inline QWidget* ToolButtonWidget(const vcl::TToolButton& button) {
  if (button.ToolBar() == nullptr) return nullptr;
  return button.ToolBar()->Bar()->widgetForAction(button.QtAction());
}

// A toolbar button the user can see and press.
inline bool ClickableToolButton(const vcl::TToolButton& button) {
  const QWidget* widget = ToolButtonWidget(button);
  return widget != nullptr && widget->isVisible() && widget->isEnabled();
}

// Clicks a toolbar button with the mouse.
inline void ClickToolButton(const vcl::TToolButton& button) {
  QWidget* widget = ToolButtonWidget(button);
  ASSERT_NE(widget, nullptr) << button.Name().str() << " is on no toolbar";
  ASSERT_TRUE(widget->isVisible()) << button.Name().str() << " is hidden";
  QTest::mouseClick(widget, Qt::LeftButton);
}

// Opens the menu of `item`'s parent on the form's menu bar with a click and
// clicks `item` in it.
inline void ClickMenuItem(vcl::TForm& form, const vcl::TMenuItem& item) {
  const vcl::TMenuItem* menu_item = item.Parent();
  ASSERT_NE(menu_item, nullptr);
  QMenuBar* bar = form.MenuBar();
  const QRect title = bar->actionGeometry(menu_item->QtAction());
  ASSERT_TRUE(title.isValid()) << menu_item->Caption().str() << " is not on the menu bar";
  QTest::mouseClick(bar, Qt::LeftButton, {}, title.center());
  QMenu* menu = menu_item->SubMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << menu_item->Caption().str() << " did not open";
  const QRect row = menu->actionGeometry(item.QtAction());
  ASSERT_TRUE(row.isValid()) << item.Caption().str() << " is not in its menu";
  QTest::mouseClick(menu, Qt::LeftButton, {}, row.center());
  QCoreApplication::processEvents();
}

// Presses a shortcut key in `form`'s window, which is made the active window
// first: a window's shortcuts reach it only then.
inline void PressShortcut(vcl::TForm& form, Qt::Key key,
                          Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* window = form.Widget();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keyClick(window, key, modifiers);
}

// Clicks a button, or a check box or radio button on its mark (at its
// left end, where the mark sits whatever the caption's length).
inline void ClickControl(const vcl::TControl& control) {
  QWidget* widget = control.Widget();
  ASSERT_NE(widget, nullptr);
  ASSERT_TRUE(widget->isVisible()) << control.Name().str() << " is hidden";
  ASSERT_TRUE(widget->isEnabled()) << control.Name().str() << " is disabled";
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
}

// Brings a page to the front with a click on its tab.
inline void ClickTab(const vcl::TTabSheet& page) {
  QTabBar* tabs = page.PageControl()->Tabs()->tabBar();
  const int index = page.PageControl()->Tabs()->indexOf(page.Widget());
  ASSERT_GE(index, 0) << page.Caption().str() << " has no tab";
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
  ASSERT_EQ(page.PageControl()->ActivePage(), &page);
}

// A point of a list view's row in its viewport's coordinates: in its first
// column (which holds the check box, so that keys act on the row's mark) but
// at that column's right end, away from the box itself.
inline QPoint RowCentre(const vcl::TListView& view, int row) {
  QTreeWidget* tree = view.Tree();
  const QRect rect = tree->visualItemRect(tree->topLevelItem(row));
  return QPoint(tree->header()->sectionPosition(0) + tree->columnWidth(0) - 8, rect.center().y());
}

// Selects a row with a click on it (away from its check box).
inline void ClickRow(const vcl::TListView& view, int row) {
  QPoint at = RowCentre(view, row);
  QTest::mouseClick(view.Tree()->viewport(), Qt::LeftButton, {}, at);
}

// A double click on a row, away from its check box, as the mouse sends it.
inline void DoubleClickRow(const vcl::TListView& view, int row) {
  QPoint at = RowCentre(view, row);
  QTest::mouseDClick(view.Tree()->viewport(), Qt::LeftButton, {}, at);
}

// The double click alone (the clicks before it left out), as the system
// sends it on a row.
inline void SendDoubleClick(const vcl::TListView& view, int row) {
  const QPoint at = RowCentre(view, row);
  QWidget* viewport = view.Tree()->viewport();
  QMouseEvent event(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &event);
}

// A key pressed in a list view (with the keypad's modifier for its keys).
inline void PressKey(const vcl::TListView& view, Qt::Key key,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  view.Tree()->setFocus();
  QTest::keyClick(view.Tree(), key, modifiers);
}

}  // namespace ui_test
