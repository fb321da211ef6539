#include "TopluSeriLotEklePageState.h"

#include "Static.h"

#include <QRegularExpression>

namespace {
QString L(const char *s)
{
    return QString::fromUtf8(s);
}
} // namespace

TopluSeriLotEklePageState::TopluSeriLotEklePageState(QVariantMap urun)
    : m_urun(std::move(urun))
{
}

QCoro::Task<bool> TopluSeriLotEklePageState::onayla(QWidget *context, QString girilen)
{
    metin = girilen;
    const bool evet = co_await m_dialogs.showAlert(
        context, Static::getLangData(L("uyari")), Static::getLangData(L("islem_devam_text")), true);
    if (!evet)
        co_return true;
    mesajlar.clear();
    const QStringList satirlar = girilen.split(QRegularExpression(L("\r\n|\n|\r")));
    for (const QString &kod : satirlar) {
        if (kod.isEmpty())
            continue;
        const QString mesaj = co_await m_back.seriLotEkle(m_urun, kod);
        if (!mesaj.isEmpty())
            mesajlar << mesaj;
    }
    if (!mesajlar.isEmpty())
        co_return false;
    metin.clear();
    co_await m_dialogs.showAlert(
        context, Static::getLangData(L("bilgi")), Static::getLangData(L("islem_basarili")), false);
    co_return true;
}
