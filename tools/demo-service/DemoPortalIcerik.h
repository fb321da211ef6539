#pragma once

#include <QString>

class FakeService;

// The portal's customer rights, announcements, categories with their property sets and
// product links, kept for the session.
void portalIcerikKur(FakeService &s, const QString &veri);
