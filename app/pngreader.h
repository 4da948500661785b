#pragma once
// Reading PNG pictures, built into the program as an image-format plugin of its own.
//
// Given a file name alone, Qt's image reader loads every image-format plugin of the system and
// asks each whether it reads the file before it takes the PNG reader it has built in. On a
// desktop with the usual plugins that is a dozen libraries (the SVG module behind one of them),
// a tenth of the program's start, paid by the first picture, whether the program's own or one
// of Qt's controls (the menu bar's extension button). A plugin that claims PNG comes first in
// that search: it hands the picture to Qt's built-in reader, and no other plugin is loaded for
// it. Files that are not PNG inside are left to Qt's usual search.

#include <QImageIOPlugin>

class PngReaderPlugin : public QImageIOPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "pngreader.json")
public:
    Capabilities capabilities(QIODevice *device, const QByteArray &format) const override;
    QImageIOHandler *create(QIODevice *device, const QByteArray &format) const override;
};
