#include "platform/uikit/PXBoxBlur.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kBoxBlurPasses = 3;
constexpr int kBoxBlurChannels = 4;
constexpr quint32 kBoxBlurChannelMask = 0xff;

// Blurs lines one after another. A line is copied into a buffer with `radius` zeros on each side,
// so the running sums need no bounds tests, and the means are read from a table of quotients,
// which gives the same rounded-down mean as a division, without one per channel and pixel.
// Shadows are mostly flat shapes: many a line is the same as the one before it (the rows across
// a rectangle, its columns), and its blur is then the one just made, copied.
class PXBoxBlurLine
{
public:
    PXBoxBlurLine(int radius, int longestLine)
        : radius_(radius), padded_(size_t(longestLine) + 2 * size_t(radius) + 1, 0), previous_(size_t(longestLine)),
          blurred_(size_t(longestLine))
    {
        const int window = 2 * radius + 1;
        mean_.resize(size_t(kBoxBlurChannelMask) * size_t(window) + 1);
        for (size_t sum = 0; sum < mean_.size(); ++sum)
            mean_[sum] = quint8(sum / size_t(window));
    }

    // Blurs the `count` pixels `step` apart from `start`.
    void blur(quint32 *start, int count, qsizetype step)
    {
        quint32 *in = padded_.data() + radius_;
        for (int i = 0; i < count; ++i)
            in[i] = start[i * step];
        if (count != previousCount_ || !std::equal(in, in + count, previous_.data())) {
            std::copy(in, in + count, previous_.data());
            previousCount_ = count;
            blurInto(in, count);
        }
        for (int i = 0; i < count; ++i)
            start[i * step] = blurred_[size_t(i)];
    }

private:
    void blurInto(quint32 *in, int count)
    {
        // The zeros after the line: a longer line may have left pixels there.
        std::fill(in + count, in + count + radius_ + 1, 0);
        int sum[kBoxBlurChannels] = {0, 0, 0, 0};
        for (int k = -radius_; k <= radius_; ++k)
            addPixel(sum, in[k]);
        for (int i = 0; i < count; ++i) {
            quint32 px = 0;
            for (int c = 0; c < kBoxBlurChannels; ++c)
                px |= quint32(mean_[size_t(sum[c])]) << (c * 8);
            blurred_[size_t(i)] = px;
            addPixel(sum, in[i + radius_ + 1]);
            removePixel(sum, in[i - radius_]);
        }
    }
    static void addPixel(int *sum, quint32 px)
    {
        for (int c = 0; c < kBoxBlurChannels; ++c)
            sum[c] += int((px >> (c * 8)) & kBoxBlurChannelMask);
    }
    static void removePixel(int *sum, quint32 px)
    {
        for (int c = 0; c < kBoxBlurChannels; ++c)
            sum[c] -= int((px >> (c * 8)) & kBoxBlurChannelMask);
    }

    int radius_;
    std::vector<quint32> padded_;
    std::vector<quint32> previous_;
    int previousCount_ = -1;
    std::vector<quint32> blurred_;
    std::vector<quint8> mean_;
};

} // namespace

void pxBoxBlurThreePasses(QImage &image, int radius)
{
    if (radius <= 0 || image.isNull() || image.depth() != 32)
        return;
    const int w = image.width();
    const int h = image.height();
    auto *bits = reinterpret_cast<quint32 *>(image.bits());
    const qsizetype stride = image.bytesPerLine() / 4;
    PXBoxBlurLine line(radius, std::max(w, h));
    for (int pass = 0; pass < kBoxBlurPasses; ++pass) {
        for (int y = 0; y < h; ++y)
            line.blur(bits + y * stride, w, 1);
        for (int x = 0; x < w; ++x)
            line.blur(bits + x, h, stride);
    }
}
