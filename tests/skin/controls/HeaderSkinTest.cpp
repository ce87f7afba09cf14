#include "skin/controls/HeaderSkin.h"
