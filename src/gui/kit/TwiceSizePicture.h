#pragma once
// Every picture has a twin painted at twice its size, for screens of a device pixel ratio
// above 1: beside it, in its format, named with "@2x" before the extension.
#include <QImage>
#include <QSize>
#include <QString>

inline QString TwiceSizeName(const QString& name)
{
    const qsizetype dot = name.lastIndexOf('.');
    if (dot < 0 || dot < name.lastIndexOf('/'))
        return name + "@2x";
    return name.left(dot) + "@2x" + name.mid(dot);
}

// The picture's size in the pixels of the screen's layout, whatever its device pixel ratio.
inline QSize PictureSize(const QImage& picture) { return picture.deviceIndependentSize().toSize(); }
