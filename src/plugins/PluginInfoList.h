#pragma once
// The plug-in list: descriptions by value, owned by whoever declares it and lent to the
// plug-in thread, which changes entries in place while it runs.

#include "util/ClsPlugin.h"

#include <QList>

using PluginInfoList = QList<ClsPlugin>;
