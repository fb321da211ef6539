/*
 * Keeps the barcode rows as one list nested inside the shared system settings map. Each change
 * reads the current list, alters that copy and writes the whole list back, so nothing is cached
 * between calls. New rows must pass satirYap, and red leans on the same check to word a refusal.
 */
#include "TeraziBarkodDegerPageState.h"

#include "KavDiyalog.h"
#include "Static.h"

namespace {

const QString grupAdi = QStringLiteral("TERAZI_AYAR");
const QString listeAdi = QStringLiteral("BARKOD_ISLEMLERI");

void yaz(const QVariantList &l)
{
    // value() hands out a copy, so the group must be inserted again for the change to take hold.
    // Only listeAdi is replaced, which leaves the group's other keys as they were.
    QVariantMap grup = Static::ayarlarJsonSistem().value(grupAdi).toMap();
    grup.insert(listeAdi, l);
    Static::ayarlarJsonSistem().insert(grupAdi, grup);
}

} // namespace

QVariantList TeraziBarkodDegerPageState::satirlar()
{
    return Static::ayarlarJsonSistem().value(grupAdi).toMap().value(listeAdi).toList();
}

std::optional<QVariantMap> TeraziBarkodDegerPageState::satirYap(const QString &bolum, const QString &deger)
{
    if (deger.isEmpty())
        return std::nullopt;
    bool tamam = false;
    const qlonglong b = bolum.trimmed().toLongLong(&tamam);
    // "1.5" or an empty text fails the parse; "0" and "-3" parse but fail the range test.
    if (!tamam || b < 1)
        return std::nullopt;
    return QVariantMap { { QStringLiteral("DEGER"), deger }, { QStringLiteral("BOLUM"), qint64(b) } };
}

QString TeraziBarkodDegerPageState::red(const QString &bolum, const QString &deger)
{
    if (deger.isEmpty())
        return QStringLiteral("Değer girilmedi.");
    if (!satirYap(bolum, deger))
        return QStringLiteral("Bölüm 1 ya da daha büyük bir tam sayı olmalı.");
    return {};
}

bool TeraziBarkodDegerPageState::ekle(const QString &bolum, const QString &deger)
{
    const std::optional<QVariantMap> satir = satirYap(bolum, deger);
    if (!satir) {
        // long enough to be read
        KavDiyalog::aktif().snackBar(Static::getLangData(QStringLiteral("uyari")),
            Static::getLangData(QStringLiteral("Kontrol ediniz.")) + QLatin1Char('\n')
                + Static::getLangData(red(bolum, deger)),
            3000);
        return false;
    }
    QVariantList l = satirlar();
    l << *satir;
    yaz(l);
    return true;
}

void TeraziBarkodDegerPageState::sil(int sira)
{
    QVariantList l = satirlar();
    // An index outside the current list returns before anything is written.
    if (sira < 0 || sira >= l.size())
        return;
    l.removeAt(sira);
    yaz(l);
}
