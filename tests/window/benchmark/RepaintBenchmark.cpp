// Repainting the whole picture area: with every overlay shown it should cost
// at most twice what the background alone costs. The naive pair blends ten
// full-size pictures against one, for comparison.
//
// A shared machine's caches make single runs swing, so each case runs in
// repetitions interleaved with the other's, and the ratios are taken from the
// medians and from the fastest repetitions of this one run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "Station.h"
#include "artwork/DisplayArtwork.h"
#include "fonts/StationFonts.h"

namespace {

const tavik::Layer Overlays[] = {
    tavik::Layer::InsideF, tavik::Layer::InsideS, tavik::Layer::FrontF,
    tavik::Layer::FrontS,  tavik::Layer::HeelF,   tavik::Layer::HeelS,
    tavik::Layer::SoleF,   tavik::Layer::SoleS,   tavik::Layer::FailError};

const std::string BackgroundAlone = "Repaint picture area, background alone";
const std::string NineOverlays = "Repaint picture area, nine overlays";
const std::string NaiveOne = "Naive full-size blend, one layer";
const std::string NaiveTen = "Naive full-size blend, ten layers";

Station *station = nullptr;

void repaintPictureArea(benchmark::State &state, bool overlaysShown) {
    for (tavik::Layer layer : Overlays) station->form.SetLayerVisible(layer, overlaysShown);
    // The background covers the window: repainting it repaints every
    // picture and label above it, as a layer change does in its region.
    QWidget *pictureArea = station->element("backgroundImage");
    pictureArea->repaint();
    for (auto _ : state) pictureArea->repaint();
}

void naiveFullSizeBlend(benchmark::State &state, int layers) {
    QList<QImage> pictures;
    for (int i = 0; i < layers; ++i) {
        pictures << QImage(displayPictureFile(DisplayLayerNames[i]))
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QImage frame(1920, 1060, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&frame);
        for (const QImage &picture : pictures) painter.drawImage(0, -10, picture);
    }
}

double fastest(const std::vector<double> &times) {
    return *std::min_element(times.begin(), times.end());
}

template <class Function, class Argument>
void registerCase(const std::string &name, Function function, Argument argument) {
    benchmark::RegisterBenchmark(name.c_str(), function, argument)
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(15)
        ->ComputeStatistics("fastest", fastest)
        ->ReportAggregatesOnly();
}

// Keeps the medians and the fastest repetitions, for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate && !run.error_occurred)
                times_[run.run_name.function_name][run.aggregate_name] = run.GetAdjustedRealTime();
        }
    }

    void printRatio(const std::string &what, const std::string &over,
                    const std::string &goal) const {
        if (times_.count(what) == 0 || times_.count(over) == 0) return;
        std::cout << what << " / " << over.substr(over.rfind(", ") + 2) << ": "
                  << times_.at(what).at("median") / times_.at(over).at("median")
                  << " x by medians, "
                  << times_.at(what).at("fastest") / times_.at(over).at("fastest")
                  << " x by fastest repetitions" << goal << std::endl;
    }

  private:
    std::map<std::string, std::map<std::string, double>> times_;
};

}  // namespace

int main(int argc, char **argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    registerTahomaFaces();
    Station shown;
    if (!shown.showActive()) {
        std::cerr << "the station window never became active" << std::endl;
        return 1;
    }
    station = &shown;

    registerCase(BackgroundAlone, repaintPictureArea, false);
    registerCase(NineOverlays, repaintPictureArea, true);
    registerCase(NaiveOne, naiveFullSizeBlend, 1);
    registerCase(NaiveTen, naiveFullSizeBlend, 10);

    std::vector<char *> arguments(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::cout << '\n';
    reporter.printRatio(NineOverlays, BackgroundAlone, " (goal: at most 2 x)");
    reporter.printRatio(NaiveTen, NaiveOne, "");
    benchmark::Shutdown();
    return 0;
}
