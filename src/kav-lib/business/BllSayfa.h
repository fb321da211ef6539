#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"

#include <qcoro/qcorotask.h>

class QObject;

// The user's page records over M_PAGE: one row whose PAGES_JSON holds them all.
class BllSayfa : public BaseRepository
{
public:
    BllSayfa() : BaseRepository(QStringLiteral("M_PAGE")) { }

    // Downloads the signed-in user's page records; once stored they are the rights in force.
    QCoro::Task<void> syncYetki(bool showLoading = false);
    // The stored page records become the rights in force (Yetki::sayfalar and the screen
    // add/update rights): at start, at each sign-in and after each download. Records that
    // another user downloaded are not put in force: false, and none stand.
    bool yetkileriYukle();
};
