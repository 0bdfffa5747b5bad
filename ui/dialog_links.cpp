#include "ui/dialog_links.h"

DialogLaunchLinks g_DialogLaunch;
