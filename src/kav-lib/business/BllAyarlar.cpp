#include "BllAyarlar.h"

#include "AyarBelgeleri.h"
#include "BllLog.h"
#include "KavHata.h"
#include "KavJson.h"
#include "Static.h"

#include <QDebug>

namespace {

// The first stored row's JSON_VALUE when it holds an object; none when there is no row
// or it holds "null". Anything else is a stored document that cannot be read.
std::optional<QString> kayitliBelge(const BaseRepository &depo)
{
    const QList<QVariantMap> satirlar = depo.getAll();
    if (satirlar.isEmpty())
        return std::nullopt;
    const QVariant metin = satirlar.first().value(QStringLiteral("JSON_VALUE"));
    if (metin.isNull() || metin.toString().trimmed().isEmpty())
        throw KayitOkumaHatasi(depo.tabloAdi() + QStringLiteral(" ayarı boş"));
    QString hata;
    const QVariant belge = KavJson::parse(metin.toString().toUtf8(), &hata);
    if (!hata.isEmpty())
        throw KayitOkumaHatasi(depo.tabloAdi() + QStringLiteral(" ayarı okunamadı: ") + hata);
    if (belge.isNull())
        return std::nullopt;
    if (belge.typeId() != QMetaType::QVariantMap)
        throw KayitOkumaHatasi(depo.tabloAdi() + QStringLiteral(" ayarı bir JSON nesnesi değil"));
    return metin.toString();
}

// The stored document, or none when it cannot be read: such a row is logged and set
// aside, so that the program starts with defaults and a reset or a new download repairs it.
std::optional<QString> okunabilirBelge(const BaseRepository &depo)
{
    try {
        return kayitliBelge(depo);
    } catch (const KayitOkumaHatasi &e) {
        const QString metin = e.mesaj() + QStringLiteral("; kayıt kenara alındı, varsayılan ayarlarla devam ediliyor");
        qWarning().noquote() << metin;
        try {
            BllLog::logError(metin);
        } catch (...) {
        }
        depo.deleteAll();
        return std::nullopt;
    }
}

} // namespace

void BllAyarlar::ayarlariHazirla()
{
    if (const auto sistem = okunabilirBelge(m_sistemAyarlari)) {
        try {
            AyarBelgeleri::sistemAyarlariniUygula(*sistem);
        } catch (const std::exception &e) {
            // Only the catalogue asset can fail here; the merge has been made.
            qWarning() << "Katalog tasarımı yüklenemedi:" << e.what();
        }
    }
    if (const auto cihaz = okunabilirBelge(*this))
        AyarBelgeleri::cihazAyarlariniUygula(*cihaz);
}

void BllAyarlar::ayarKaydet() const
{
    bulkReplaceAll({ BllSistemAyarlari::ayarSatiri(
        QString::fromUtf8(AyarBelgeleri::cihazAyarlariSaklamaMetni(Static::ayarlarJson()))) });
}
