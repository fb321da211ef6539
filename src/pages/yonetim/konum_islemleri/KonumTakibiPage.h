#pragma once

#include "KavHttp.h"
#include "KwListeParcalari.h"
#include "MapObject.h"
#include "PersonelHaritasi.h"

#include <QList>
#include <QObject>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

// The last positions of the personnel as map markers, sent again every 20 seconds.
class KonumTakibiPageState : public QObject
{
    Q_OBJECT
public:
    static constexpr int yenilemeMs = 20000;

    // Takes the map bridge; the timer starts at once.
    explicit KonumTakibiPageState(std::unique_ptr<PersonelHaritasi> harita, QObject *parent = nullptr);

    // Loads the map page into the bridge.
    void haritaYukle();
    // One pass: ask for the positions and hand each row's marker to the map; with merkez
    // the first marker centres the map.
    QCoro::Task<void> personelKonumListesiMetod(bool merkez);
    // The drawing step of a pass: one marker per row with coordinates, in the rows' order.
    void isaretleriGonder(const QList<QVariantMap> &satirlar, bool merkez);

    static KavHttp::Form istek();
    // None for a row without numeric coordinates.
    static std::optional<MapObject> isaretci(const QVariantMap &satir, bool merkez);
    // HARITA_RENK of KULLANICI_OZELLIK in the properties text; "red" when any part is missing.
    static QString renk(const QVariant &ozellikJson);

    PersonelHaritasi *harita() const { return m_harita.get(); }
    const QList<QVariantMap> &satirlar() const { return m_satirlar; }
    QTimer &zamanlayici() { return m_zamanlayici; }
    // The newest pass got no positions: the map keeps what it showed. Its reason is the
    // service's text, or that the service was not reached; "" when neither is known.
    bool yuklemeHatasi() const { return m_hata; }
    const QString &hataNedeni() const { return m_hataNedeni; }

Q_SIGNALS:
    void hataDegisti();

private:
    void hataAyarla(bool hata, const IslemSonucu &cevap);

    std::unique_ptr<PersonelHaritasi> m_harita;
    QList<QVariantMap> m_satirlar;
    QTimer m_zamanlayici;
    KwListeParcalari::YuklemeSirasi m_sira;
    bool m_hata = false;
    QString m_hataNedeni;
};

class QVBoxLayout;

class KonumTakibiPage : public QWidget
{
    Q_OBJECT
public:
    explicit KonumTakibiPage(QWidget *parent = nullptr);

    KonumTakibiPageState *durum() const { return m_durum; }

private:
    void hataGoster();

    KonumTakibiPageState *m_durum;
    QVBoxLayout *m_hataYeri;
};
