#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class KwAppBar;
class QVBoxLayout;

// One contract header being written, without widgets. The whole map goes back, every key
// the service sent included.
class SozlesmeYonetimPageState : public QObject
{
    Q_OBJECT
public:
    SozlesmeYonetimPageState(std::optional<qint64> sozlesmeId, const QDateTime &simdi = QDateTime::currentDateTime(),
        QObject *parent = nullptr);

    // Starts now and ends on 1 January of the next year, at midnight.
    static QVariantMap yeniSozlesme(const QDateTime &simdi);

    // For an existing contract: the service's record, once it is one.
    QCoro::Task<void> alanlariDoldur();
    // The required-field message: empty when the record may go.
    static QString eksikler(const QVariantMap &kayit);
    // False, after one alert, when something required is empty.
    QCoro::Task<bool> boslukKontrol();
    // True when the service stored it and the editor may close.
    QCoro::Task<bool> sozlesmeKaydet();
    QCoro::Task<void> cariSecModal();

    void alanDegisti(const QString &anahtar, const QString &deger) { m_kayit.insert(anahtar, deger); }
    // The priority field's whole number; it refuses any other text and keeps the last one.
    void oncelikDegisti(qint64 oncelik);
    void tarihDegisti(const QString &anahtar, const QDate &gun);
    // The date shown: the stored text read as ISO 8601, now when there is none.
    QDate tarih(const QString &anahtar) const;
    qint64 oncelik() const;

    const QVariantMap &kayit() const { return m_kayit; }
    const QString &baslik() const { return m_baslik; }
    // An existing contract whose record has not come (yet): nothing may be saved over it.
    bool kayitBekleniyor() const { return m_id && !m_geldi; }

    QPointer<QWidget> baglam;

Q_SIGNALS:
    void degisti();

private:
    std::optional<qint64> m_id;
    QVariantMap m_kayit;
    QString m_baslik;
    bool m_geldi = false;
};

class SozlesmeYonetimPage : public QWidget
{
    Q_OBJECT
public:
    explicit SozlesmeYonetimPage(std::optional<qint64> sozlesmeId, QWidget *parent = nullptr);

    SozlesmeYonetimPageState *durum() const { return m_durum; }
    QCoro::Task<void> kaydet();

private:
    void ciz();

    SozlesmeYonetimPageState *m_durum;
    // the record as it was read: leaving with anything else asks first
    std::optional<QVariantMap> m_okunan;
    KwAppBar *m_bar;
    QVBoxLayout *m_form;
};
