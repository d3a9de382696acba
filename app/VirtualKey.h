#pragma once

// The handlers compare keys by their virtual-key code (F9 is 120); this maps
// a Qt key to that code, or to 0 for a key that has none.
int virtualKeyFromQtKey(int qtKey);
