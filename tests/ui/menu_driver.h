#pragma once
// Drives a form's menus as a user does: the menu bar's menu opens with a
// mouse click (so its open handler runs), each sub-menu opens with a click
// on its item, and a click on the last item chooses it. Every item on the
// way must be shown and enabled, or the test fails.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <string>
#include <vector>

#include "platform/vcl/form.h"

namespace menu_driver {

// The text a user reads on an item: no "&" and no shortcut after a tab.
inline std::string PlainText(const QAction* action) {
  std::string text;
  for (QChar c : action->text()) {
    if (c == '\t') break;
    if (c != '&') text += QString(c).toStdString();
  }
  return text;
}

inline QAction* FindAction(const QList<QAction*>& actions, const std::string& text) {
  for (QAction* action : actions) {
    if (!action->isSeparator() && PlainText(action) == text) return action;
  }
  return nullptr;
}

// Opens the menu bar's menu `top` with a click (unless it is open); null
// (after a failure) when it is not there or does not open.
inline QMenu* OpenMenu(vcl::TForm& form, const std::string& top) {
  if (!form.Visible()) form.Show();
  QMenuBar* bar = form.MenuBar();
  QAction* action = FindAction(bar->actions(), top);
  if (action == nullptr || action->menu() == nullptr) {
    ADD_FAILURE() << "no menu \"" << top << "\" on the menu bar";
    return nullptr;
  }
  // A second click would close a menu that is open already.
  if (action->menu()->isVisible()) return action->menu();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(action).center());
  if (!action->menu()->isVisible()) {
    ADD_FAILURE() << "the menu \"" << top << "\" did not open";
    return nullptr;
  }
  return action->menu();
}

// The item at `path` ({"&Options", "Baudrate", "460800"}) as the menus show
// it, with each menu on the way opened; null (after a failure) when an
// item is missing, hidden or disabled.
inline QAction* ReachItem(vcl::TForm& form, const std::vector<std::string>& path) {
  QMenu* menu = OpenMenu(form, path.front());
  for (size_t i = 1; menu != nullptr && i < path.size(); ++i) {
    QAction* action = FindAction(menu->actions(), path[i]);
    if (action == nullptr || !action->isVisible() || !action->isEnabled()) {
      ADD_FAILURE() << "\"" << path[i] << "\" is "
                    << (action == nullptr      ? "missing"
                        : !action->isVisible() ? "hidden"
                                               : "disabled")
                    << " in \"" << path[i - 1] << "\"";
      menu->hide();
      return nullptr;
    }
    if (i + 1 == path.size()) return action;
    if (action->menu() == nullptr) {
      ADD_FAILURE() << "\"" << path[i] << "\" has no menu";
      return nullptr;
    }
    // Opening a sub-menu is a click on its item.
    QMenu* sub = action->menu();
    if (!sub->isVisible()) {
      QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                        menu->actionGeometry(action).center());
    }
    if (!QTest::qWaitFor([sub] { return sub->isVisible(); }, 2000)) {
      ADD_FAILURE() << "the menu \"" << path[i] << "\" did not open";
      return nullptr;
    }
    menu = sub;
  }
  return nullptr;
}

// Chooses the item at `path` with a click; false (after a failure) when it
// cannot be reached.
inline bool Choose(vcl::TForm& form, const std::vector<std::string>& path) {
  QAction* action = ReachItem(form, path);
  if (action == nullptr) return false;
  QMenu* menu = nullptr;
  for (QObject* object : action->associatedObjects()) {
    if (auto* m = qobject_cast<QMenu*>(object); m != nullptr && m->isVisible()) menu = m;
  }
  if (menu == nullptr) {
    ADD_FAILURE() << "the menu of \"" << path.back() << "\" is not open";
    return false;
  }
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
  return true;
}

// Chooses the item `text` of a menu that is open (a pop-up menu) with a
// click; false (after a failure) when it is not there, hidden or disabled.
inline bool ChooseIn(QMenu* menu, const std::string& text) {
  if (menu == nullptr || !menu->isVisible()) {
    ADD_FAILURE() << "the menu of \"" << text << "\" is not open";
    return false;
  }
  QAction* action = FindAction(menu->actions(), text);
  if (action == nullptr || !action->isVisible() || !action->isEnabled()) {
    ADD_FAILURE() << "\"" << text << "\" cannot be chosen";
    return false;
  }
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
  return true;
}

// Closes whatever menu is open.
inline void CloseMenus() {
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

}  // namespace menu_driver
