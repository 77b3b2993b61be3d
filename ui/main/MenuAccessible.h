#pragma once

class QMenu;

// Has a screen reader say of each checkable item of pMenu whether it is
// checked or not, as the desktop's own menus do. Called as soon as the menu
// is made, before it has items.
void MakeChecksSpoken(QMenu& pMenu);
