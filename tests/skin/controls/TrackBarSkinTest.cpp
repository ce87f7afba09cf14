#include "skin/controls/TrackBarSkin.h"
