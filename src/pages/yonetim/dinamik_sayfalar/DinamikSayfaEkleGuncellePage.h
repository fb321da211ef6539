#pragma once

#include "DinamikSayfaBack.h"

#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// One dynamic page being written with the users who may open it, without widgets.
class DinamikSayfaEkleGuncellePageState : public QObject
{
    Q_OBJECT
public:
    explicit DinamikSayfaEkleGuncellePageState(std::optional<QVariantMap> sayfa, QObject *parent = nullptr);

    static QVariantMap yeniSayfa();

    // True when the service answered with the page; the record and users are then its own.
    QCoro::Task<bool> dinamikSayfaGetirByID();
    // A picked personnel row becomes a new link; the same user may be added twice.
    void yetkiliPersonelEkle(const QVariantMap &personel);
    // A stored link is removed on the service at once and the page read again; a link of
    // this screen only leaves the list.
    QCoro::Task<void> yetkiliPersonelSil(int sira);
    // True when the service stored it. An existing page that was never read is not sent:
    // its ID would still be -1 and the save would make a second page.
    QCoro::Task<bool> dinamikSayfaEkleGuncelle();

    bool otomatikTasarim() const;
    void otomatikTasarimSec(bool acik);
    void alanDegisti(const QString &anahtar, const QString &deger) { m_sayfa.insert(anahtar, deger); }

    const QVariantMap &sayfa() const { return m_sayfa; }
    const QList<QVariantMap> &kullanicilar() const { return m_kullanicilar; }
    bool yuklendi() const { return m_yuklendi; }

Q_SIGNALS:
    void degisti();

private:
    std::optional<QVariantMap> m_arguman;
    QVariantMap m_sayfa;
    QList<QVariantMap> m_kullanicilar;
    bool m_yuklendi;
    DinamikSayfaBack m_back;
};

class DinamikSayfaEkleGuncellePage : public QWidget
{
    Q_OBJECT
public:
    explicit DinamikSayfaEkleGuncellePage(std::optional<QVariantMap> sayfa, QWidget *parent = nullptr);

    DinamikSayfaEkleGuncellePageState *durum() const { return m_durum; }
    QCoro::Task<void> yetkiliPersonelEkle();
    QCoro::Task<void> kaydet();

private:
    void ciz();

    DinamikSayfaEkleGuncellePageState *m_durum;
    // the record as it was read: leaving with anything else asks first
    std::optional<QVariantMap> m_okunan;
    QVBoxLayout *m_form;
};
