#pragma once
// The skin's places as the windows' geometry types.
#include <QPoint>
#include <QRect>
#include <QSize>

#include "core/base/SkinLook.h"

constexpr QPoint ToQPoint(const TSkinPoint& point) { return {point.X, point.Y}; }
constexpr QSize ToQSize(const TSkinSize& size) { return {size.Width, size.Height}; }
constexpr QRect ToQRect(const TSkinRect& rect) { return {rect.Left, rect.Top, rect.Width, rect.Height}; }
