#pragma once

#include "KampanyaBack.h"

#include <QList>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// One campaign line being written, without widgets. The whole map goes back, every key the
// service sent included; the condition and formula are stored as typed.
class KampanyaDetayEkleGuncellePageState : public QObject
{
    Q_OBJECT
public:
    KampanyaDetayEkleGuncellePageState(qint64 kampanyaId, std::optional<QVariantMap> satir, QObject *parent = nullptr);

    static QVariantMap yeniSatir(qint64 kampanyaId);
    // The four ready-made pairs of the help: KOSUL, FORMUL, OZELLIK, TUR and TIPI.
    static QList<QVariantMap> yardimOrnekleri();

    void alanDegisti(const QString &anahtar, const QString &deger) { m_satir.insert(anahtar, deger); }
    void secimDegisti(const QString &anahtar, const QVariant &deger);
    // The example's condition, formula, scope and kind; the promotion item stays.
    void ornekSecildi(const QVariantMap &ornek);
    // Mode 1 takes the promotion item, mode 2 the item code of the condition.
    void urunSecildi(int mod, const QVariantMap &urun);
    // The promotion item from the local item view, when it is held there.
    void promosyonDetayGetir();
    // "Ürün : " and the item's name, else its id; "promosyon_ekle" with no item.
    QString promosyonMetni() const;

    // The products of the service's search with nothing typed; none when it failed.
    static QCoro::Task<std::optional<QVariantList>> urunleriAra();

    // True when the service stored it.
    QCoro::Task<bool> kampanyaDetayEkleGuncelle();

    const QVariantMap &satir() const { return m_satir; }
    const QVariantMap &promosyonUrun() const { return m_promosyonUrun; }

Q_SIGNALS:
    void degisti();

private:
    QVariantMap m_satir;
    QVariantMap m_promosyonUrun;
    KampanyaBack m_back;
};

class KampanyaDetayEkleGuncellePage : public QWidget
{
    Q_OBJECT
public:
    KampanyaDetayEkleGuncellePage(qint64 kampanyaId, std::optional<QVariantMap> satir, QWidget *parent = nullptr);

    KampanyaDetayEkleGuncellePageState *durum() const { return m_durum; }
    QCoro::Task<void> urunSec(int mod);
    QCoro::Task<void> kosulFormulGoster();
    QCoro::Task<void> kaydet();

private:
    void ciz();

    KampanyaDetayEkleGuncellePageState *m_durum;
    // the record as it was read: leaving with anything else asks first
    std::optional<QVariantMap> m_okunan;
    QVBoxLayout *m_form;
};
