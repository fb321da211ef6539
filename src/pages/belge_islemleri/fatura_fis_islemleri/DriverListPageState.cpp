/*
 * Fetches the drivers once, filters them by name in memory and keeps the choice of at most three.
 * tumSurucular holds the full answer, filtreliSurucular the part that matches the search, and
 * secilenSurucular the choice, which a new search leaves alone. secili, selectDriver and
 * toggleSelectAll work on that choice, and secilenlerJson turns it into the page's result.
 */
#include "DriverListPageState.h"

#include "KavHata.h"
#include "KavMetin.h"
#include "Static.h"

#include <QDebug>
#include <algorithm>

namespace {
// Records compare by their whole content; the service gives each driver once.
bool ayni(const L_DRIVERS &a, const L_DRIVERS &b)
{
    return a.toJson() == b.toJson();
}

QString adSoyad(const L_DRIVERS &d)
{
    return d.metin(L("NAME")) + L(" ") + d.metin(L("SURNAME"));
}
} // namespace

QCoro::Task<void> DriverListPageState::getDrivers()
{
    // Copied into the coroutine's frame before the wait, because the members may be gone
    // afterwards and expired() must still be answerable.
    const std::weak_ptr<int> canli = m_canli;
    // the client lives in this frame, so the page may close while the request runs
    KavHttp http;
    const IslemSonucu cevap = co_await http.httpGet(L("/tanimlamalar/drivers"));
    if (canli.expired())
        co_return;
    if (cevap.kod() != 1 || cevap.SonucJSON.typeId() != QMetaType::QVariantList || cevap.SonucJSON.toList().isEmpty())
        co_return;
    // Filled apart from the members: one unreadable row drops the whole answer, and the lists
    // never hold half of it.
    QList<L_DRIVERS> l;
    try {
        for (const QVariant &v : cevap.SonucJSON.toList()) {
            if (v.typeId() != QMetaType::QVariantMap)
                throw KayitOkumaHatasi(L("Sürücü satırı bir nesne değil"));
            l << L_DRIVERS::fromJson(v.toMap());
        }
    } catch (const KavHata &e) {
        qWarning().noquote() << "Sürücü listesi okunamadı:" << e.mesaj();
        co_return;
    }
    tumSurucular = l;
    filtreliSurucular = l;
}

void DriverListPageState::searchDrivers(const QString &metin)
{
    if (metin.isEmpty()) {
        filtreliSurucular = tumSurucular;
        return;
    }
    const QString aranan = metin.toLower();
    filtreliSurucular.clear();
    for (const L_DRIVERS &d : std::as_const(tumSurucular)) {
        // Matches any part of "name surname" without regard to case, so "met y" finds "Ahmet
        // Yurt".
        if (adSoyad(d).toLower().contains(aranan))
            filtreliSurucular << d;
    }
}

bool DriverListPageState::secili(const L_DRIVERS &surucu) const
{
    return std::any_of(
        secilenSurucular.cbegin(), secilenSurucular.cend(), [&surucu](const L_DRIVERS &d) { return ayni(d, surucu); });
}

void DriverListPageState::selectDriver(QWidget *context, const L_DRIVERS &surucu)
{
    // A second click on a chosen driver takes it out. This comes before the limit check, so a
    // driver can be removed while three are chosen.
    for (qsizetype i = 0; i < secilenSurucular.size(); ++i) {
        if (ayni(secilenSurucular.at(i), surucu)) {
            secilenSurucular.removeAt(i);
            return;
        }
    }
    // With two chosen a third is added; with three chosen a fourth brings the alert and the choice
    // stays as it was.
    if (secilenSurucular.size() >= enFazla) {
        m_dialogs.showAlert(context, Static::getLangData(L("uyari")), Static::getLangData(L("En fazla 3 sürücü seçebilirsiniz.")), false);
        return;
    }
    secilenSurucular << surucu;
}

void DriverListPageState::toggleSelectAll()
{
    // Switching on replaces the earlier choice with the first three of the filtered list, or with
    // fewer when fewer match. Switching off clears the choice.
    if (tumunuSec)
        secilenSurucular.clear();
    else
        secilenSurucular = filtreliSurucular.mid(0, enFazla);
    tumunuSec = !tumunuSec;
}

QVariantList DriverListPageState::secilenlerJson() const
{
    QVariantList l;
    for (const L_DRIVERS &d : secilenSurucular)
        l << d.toJson();
    return l;
}
