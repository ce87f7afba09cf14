#include "skin/controls/UpDownSkin.h"
