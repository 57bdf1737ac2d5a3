#pragma once

// Tells screen readers what our own widgets are: a picture button is a button named by its
// caption (or its hint when it has none), a decorated title is static text, a drop-down panel
// is a menu whose entries are menu items, and a window is named by its title or its heading.
// Call once, before the first window shows.
void installAccessibleWidgets();
