#pragma once
// An image-format plugin that only tells whether Qt has loaded it: it sets the environment
// variable KMD_PROBE_PLUGIN_LOADED in the process that loads it, and reads nothing.

#include <QImageIOPlugin>

class ProbePlugin : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "probeplugin.json")
public:
    ProbePlugin();
    Capabilities capabilities(QIODevice *, const QByteArray &) const override { return {}; }
    QImageIOHandler *create(QIODevice *, const QByteArray &) const override { return nullptr; }
};
