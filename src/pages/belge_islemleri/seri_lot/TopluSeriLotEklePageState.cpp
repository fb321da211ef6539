/*
 * Asks for consent, then posts the non-empty lines one after another and gathers the messages that
 * come back. A message does not stop the codes after it, but it makes the result false and keeps
 * the text.
 */
#include "TopluSeriLotEklePageState.h"

#include "KavMetin.h"
#include "Static.h"

#include <QRegularExpression>

TopluSeriLotEklePageState::TopluSeriLotEklePageState(QVariantMap urun)
    : m_urun(std::move(urun))
{
}

QCoro::Task<bool> TopluSeriLotEklePageState::onayla(QWidget *context, QString girilen)
{
    // the client is copied into this frame: the page may close while a
    // step waits, and then nothing of it is touched again
    const std::weak_ptr<int> canli = m_canli;
    SeriLotBack back = m_back;
    KwDialogs dialogs;
    const QVariantMap urun = m_urun;
    metin = girilen;
    const bool evet = co_await dialogs.showAlert(
        context, Static::getLangData(L("uyari")), Static::getLangData(L("islem_devam_text")), true);
    if (canli.expired())
        co_return false;
    if (!evet)
        co_return true;
    mesajlar.clear();
    // The two-character break is tried first, so it counts as one.
    const QStringList satirlar = girilen.split(QRegularExpression(L("\r\n|\n|\r")));
    for (const QString &kod : satirlar) {
        if (kod.isEmpty())
            continue;
        const QString mesaj = co_await back.seriLotEkle(urun, kod);
        if (canli.expired())
            co_return false;
        if (!mesaj.isEmpty())
            mesajlar << mesaj;
    }
    if (!mesajlar.isEmpty())
        co_return false;
    // Cleared before the wait, since no member may be touched after it: the page can close under
    // the alert.
    metin.clear();
    co_await dialogs.showAlert(
        context, Static::getLangData(L("bilgi")), Static::getLangData(L("islem_basarili")), false);
    co_return true;
}
