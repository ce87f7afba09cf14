#include "skin/controls/ListSkin.h"
