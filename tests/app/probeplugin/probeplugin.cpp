/*
 * Leaves a mark in the process environment when the plugin object is constructed.
 */
#include "probeplugin.h"

ProbePlugin::ProbePlugin()
{
    qputenv("KMD_PROBE_PLUGIN_LOADED", "1");
}
