#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class KwAppBar;
class QVBoxLayout;

// One contract line being written, without widgets. Every key the service sent goes back.
class SozlesmeDetayYonetimPageState : public QObject
{
    Q_OBJECT
public:
    SozlesmeDetayYonetimPageState(
        std::optional<qint64> sozlesmeDetayId, QVariantMap sozlesme, QObject *parent = nullptr);

    static QVariantMap yeniDetay();

    QCoro::Task<void> alanlariDoldur();
    QCoro::Task<bool> boslukKontrol();
    // True when the service stored it and the editor may close.
    QCoro::Task<bool> sozlesmeDetayKaydet();

    void miktarDegisti(double miktar);
    void kosulDegisti(const QString &deger);

    const QVariantMap &kayit() const { return m_kayit; }
    const QVariantMap &sozlesme() const { return m_sozlesme; }
    const QString &baslik() const { return m_baslik; }
    bool kayitBekleniyor() const { return m_id && !m_geldi; }

    QPointer<QWidget> baglam;

Q_SIGNALS:
    void degisti();

private:
    std::optional<qint64> m_id;
    QVariantMap m_sozlesme;
    QVariantMap m_kayit;
    QString m_baslik;
    bool m_geldi = false;
};

class SozlesmeDetayYonetimPage : public QWidget
{
    Q_OBJECT
public:
    SozlesmeDetayYonetimPage(std::optional<qint64> sozlesmeDetayId, QVariantMap sozlesme, QWidget *parent = nullptr);

    SozlesmeDetayYonetimPageState *durum() const { return m_durum; }
    QCoro::Task<void> kaydet();

private:
    void ciz();

    SozlesmeDetayYonetimPageState *m_durum;
    // the line as it was read: leaving with anything else asks first
    std::optional<QVariantMap> m_okunan;
    KwAppBar *m_bar;
    QVBoxLayout *m_form;
};
