#include "skin/controls/ProgressBarSkin.h"
