/*
 * Turns a flat list of category rows into nested nodes. satirlariAl first indexes the rows by
 * position, as roots or under their PARENT_ID, and dugumler then walks that index recursively,
 * sharing one list of visited positions over the whole walk. toTreeNodes repeats the walk on the
 * same index for a single parent.
 */
#include "KategoriAgaci.h"

#include "KavDeger.h"
#include "KavJson.h"
#include "YonetimYardim.h"

using namespace YonetimYardim;

std::optional<qsizetype> KategoriAgaci::urunSayisi(const QVariantMap &satir, QString *hata)
{
    // URUNLER may be a list already or a text holding one: the text [{},{}] counts as 2. A missing
    // or null value counts as 0 and is no error.
    const QVariant u = satir.value(L("URUNLER"));
    if (!u.isValid() || u.isNull())
        return 0;
    if (u.typeId() == QMetaType::QVariantList)
        return u.toList().size();
    QString neden;
    const QVariant l = KavJson::parse(u.toString().toUtf8(), &neden);
    if (l.typeId() == QMetaType::QVariantList)
        return l.toList().size();
    if (hata)
        *hata = neden.isEmpty() ? dil("Ürün listesi bir JSON dizisi değil") : neden;
    return std::nullopt;
}

void KategoriAgaci::satirlariAl(QList<QVariantMap> satirlar)
{
    m_satirlar = std::move(satirlar);
    m_kokler.clear();
    m_cocuklar.clear();
    for (int i = 0; i < m_satirlar.size(); ++i) {
        // With rows (ID 5, no parent) and (ID 6, parent 5), m_kokler becomes [0] and m_cocuklar[5]
        // becomes [1]. A PARENT_ID that is neither null nor a number puts the row in neither.
        const QVariant ust = m_satirlar.at(i).value(L("PARENT_ID"));
        if (!ust.isValid() || ust.isNull())
            m_kokler << i;
        else if (KavJson::tamsayiMi(ust) || KavJson::sayiMi(ust))
            m_cocuklar[ust.toLongLong()] << i;
    }
    QList<bool> gorulen(m_satirlar.size(), false);
    QString hata;
    m_agac = dugumler(m_kokler, gorulen, &hata);
    if (hata.isEmpty()) {
        m_bicimHatasi.reset();
    } else {
        // One unreadable product list drops the whole tree, so a partial one is never shown.
        m_bicimHatasi = hata;
        m_agac.clear();
    }
}

QList<KategoriDugumu> KategoriAgaci::dugumler(const QList<int> &siralar, QList<bool> &gorulen, QString *hata) const
{
    QList<KategoriDugumu> l;
    l.reserve(siralar.size());
    for (int i : siralar) {
        // A row met twice (two rows with one ID) is shown once: no endless subtree.
        if (gorulen.at(i))
            continue;
        gorulen[i] = true;
        KategoriDugumu d;
        d.satir = m_satirlar.at(i);
        const std::optional<qsizetype> n = urunSayisi(d.satir, hata);
        if (!n)
            return {};
        d.urunSayisi = *n;
        const QVariant id = d.satir.value(L("ID"));
        if (KavJson::tamsayiMi(id) || KavJson::sayiMi(id)) {
            const auto it = m_cocuklar.constFind(id.toLongLong());
            if (it != m_cocuklar.cend()) {
                // An empty result may simply mean no children, so failure is recognised by the
                // text in hata.
                d.cocuklar = dugumler(*it, gorulen, hata);
                if (!hata->isEmpty())
                    return {};
            }
        }
        l << std::move(d);
    }
    return l;
}

QList<KategoriDugumu> KategoriAgaci::toTreeNodes(std::optional<qint64> ustId) const
{
    QList<bool> gorulen(m_satirlar.size(), false);
    QString hata;
    if (!ustId)
        return dugumler(m_kokler, gorulen, &hata);
    // The parent itself is part of the walk, so a loop back to it ends there.
    for (int i = 0; i < m_satirlar.size(); ++i)
        if (KavDeger::tamsayi(m_satirlar.at(i).value(L("ID")), -1) == *ustId)
            gorulen[i] = true;
    return dugumler(m_cocuklar.value(*ustId), gorulen, &hata);
}
