#pragma once

#include <QList>
#include <QString>

// A template being filled: placeholders are looked for only in the template's own text,
// never in a value put in earlier, so a customer called "#Tutar#" prints as written.
class YaziSablonu
{
public:
    YaziSablonu() = default;
    explicit YaziSablonu(const QString &metin);

    // Every occurrence of yerTutucu (with its "#" signs) in the template text becomes deger.
    void doldur(const QString &yerTutucu, const QString &deger);
    // Every occurrence of yerTutucu becomes the block; the block's own template text stays
    // open for later fills, its values stay closed.
    void yerlestir(const QString &yerTutucu, const YaziSablonu &blok);
    void ekle(const YaziSablonu &diger);
    void ekle(const QString &sablonMetni);
    bool icerir(const QString &yerTutucu) const;
    QString metin() const;

private:
    struct Parca
    {
        QString metin;
        bool dolu = false;
    };
    template <typename F> void degistir(const QString &yerTutucu, F yeni);

    QList<Parca> m_parcalar;
};
