#pragma once

#include "YaziciTasarimlariBack.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// One print design being written, without widgets: a copy of the list's row, every key the
// service sent kept.
class YaziciTasarimiEkleGuncellePageState : public QObject
{
    Q_OBJECT
public:
    explicit YaziciTasarimiEkleGuncellePageState(std::optional<QVariantMap> tasarim, QObject *parent = nullptr);

    static QVariantMap yeniTasarim();

    // True when the service stored it: the local copy is then refreshed and the editor closes.
    QCoro::Task<bool> yaziciTasarimiEkleGuncelle();
    // A template of the gallery becomes the name and the design; the rest stays.
    QCoro::Task<void> tasarimSablonSec();
    void sablonUygula(const QVariantMap &sablon);

    void alanDegisti(const QString &anahtar, const QVariant &deger) { m_kayit.insert(anahtar, deger); }
    // A text that is no whole number keeps the stored height.
    void yukseklikDegisti(const QString &deger);
    void statikDegisti(bool acik);
    void modulDegisti(const QVariant &id);

    const QVariantMap &kayit() const { return m_kayit; }
    bool statik() const;

    QPointer<QWidget> baglam;

Q_SIGNALS:
    void degisti();

private:
    QVariantMap m_kayit;
    std::shared_ptr<KavHttp> m_http;
    YaziciTasarimlariBack m_back;
};

class YaziciTasarimiEkleGuncellePage : public QWidget
{
    Q_OBJECT
public:
    explicit YaziciTasarimiEkleGuncellePage(std::optional<QVariantMap> tasarim, QWidget *parent = nullptr);

    YaziciTasarimiEkleGuncellePageState *durum() const { return m_durum; }
    QCoro::Task<void> kaydet();

private:
    void ciz();
    QWidget *listTileTextField(const QString &label, const QString &text, std::function<void(QString)> onChange,
        bool active = true, int satir = 1);
    QWidget *listTileSelectBox(
        const QString &label, const QVariantList &items, const QVariant &value, std::function<void(QVariant)> onChange);
    QWidget *listTileSwitch(const QString &label, bool value, std::function<void(bool)> onChange);

    YaziciTasarimiEkleGuncellePageState *m_durum;
    // the record as it was read: leaving with anything else asks first
    std::optional<QVariantMap> m_okunan;
    QVBoxLayout *m_form;
};
