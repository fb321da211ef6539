#pragma once

#include <QScrollArea>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

// Where the category browser reads the category tree (rows with ID, ADI, PARENT_ID, URUNLER).
struct KwKategoriKaynagi
{
    std::function<QVariantList(qint64 parentId)> kategoriGetirParentID;
    std::function<QVariantList(qint64 id)> tersKategoriListesi; // root first, down to id
};

// A horizontal strip for walking down the item category tree: the path from "Tümü" to the
// chosen category, then the chosen category's children.
class KwKategori : public QScrollArea
{
    Q_OBJECT
public:
    using Secim = std::function<void(QVariantMap kategori, std::optional<QList<qint64>> urunler)>;

    KwKategori(Secim onChoose, KwKategoriKaynagi kaynak, QWidget *parent = nullptr);

    static QVariantMap tumu();
    // The item references in URUNLER; anything that is not a JSON list of integers reads as none.
    static QList<qint64> urunler(const QVariantMap &kategori);

    void kategoriListesiGetirParentID(bool first);
    QWidget *tersKategoriWidget(const QVariantList &path, const std::function<void(QVariantMap)> &onTap);

    QVariantMap secili() const { return m_secili; }
    QVariantList yol() const { return m_yol; }
    QVariantList cocuklar() const { return m_cocuklar; }

private:
    void sec(const QVariantMap &kategori);
    void ciz();

    Secim m_onChoose;
    KwKategoriKaynagi m_kaynak;
    QVariantMap m_secili;
    QVariantList m_yol;
    QVariantList m_cocuklar;
};
