/* Decodes a GIF with giflib and prints what a viewer shows, for the
   kintavo-encode tests: every frame composited onto the canvas by its
   disposal and transparency, with its descriptor and control block.

   Output: a text line "screen W H" and, when present, "loop N" and
   "comment LEN" followed by LEN raw bytes and a newline; then per frame a
   line "frame LEFT TOP WIDTH HEIGHT DELAY TRANSPARENT INDEX DISPOSAL"
   followed by W*H*3 bytes of the displayed picture (RGB, rows top-down).
   Exit code 1 with a message when giflib rejects the file. */
#include <gif_lib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void PrintExtensions(const ExtensionBlock* blocks, int count) {
    for (int i = 0; i < count; ++i) {
        const ExtensionBlock* b = &blocks[i];
        if (b->Function == COMMENT_EXT_FUNC_CODE) {
            /* Continuation sub-blocks follow with function code 0. */
            int total = b->ByteCount;
            int j = i + 1;
            while (j < count && blocks[j].Function == CONTINUE_EXT_FUNC_CODE) total += blocks[j++].ByteCount;
            printf("comment %d\n", total);
            fwrite(b->Bytes, 1, (size_t)b->ByteCount, stdout);
            for (int k = i + 1; k < j; ++k) fwrite(blocks[k].Bytes, 1, (size_t)blocks[k].ByteCount, stdout);
            printf("\n");
            i = j - 1;
        } else if (b->Function == APPLICATION_EXT_FUNC_CODE && b->ByteCount == 11 &&
                   memcmp(b->Bytes, "NETSCAPE2.0", 11) == 0 && i + 1 < count &&
                   blocks[i + 1].ByteCount == 3 && blocks[i + 1].Bytes[0] == 1) {
            printf("loop %d\n", blocks[i + 1].Bytes[1] | (blocks[i + 1].Bytes[2] << 8));
            ++i;
        }
    }
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: gif_frames FILE.gif\n");
        return 2;
    }
    int error = 0;
    GifFileType* gif = DGifOpenFileName(argv[1], &error);
    if (!gif) {
        fprintf(stderr, "giflib: %s\n", GifErrorString(error));
        return 1;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        fprintf(stderr, "giflib: %s\n", GifErrorString(gif->Error));
        DGifCloseFile(gif, &error);
        return 1;
    }
    int w = gif->SWidth, h = gif->SHeight;
    printf("screen %d %d\n", w, h);
    /* Extensions before the first image are attached to it by giflib;
       trailing ones belong to the file. */
    unsigned char* canvas = calloc((size_t)w * h * 3 + 1, 1);
    for (int f = 0; f < gif->ImageCount; ++f) {
        SavedImage* image = &gif->SavedImages[f];
        PrintExtensions(image->ExtensionBlocks, image->ExtensionBlockCount);
        GraphicsControlBlock gcb = {DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(gif, f, &gcb);
        const ColorMapObject* map = image->ImageDesc.ColorMap ? image->ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc* d = &image->ImageDesc;
        if (!map || d->Left + d->Width > w || d->Top + d->Height > h) {
            fprintf(stderr, "frame %d: no colour table or outside the screen\n", f);
            return 1;
        }
        for (int y = 0; y < d->Height; ++y) {
            for (int x = 0; x < d->Width; ++x) {
                int index = image->RasterBits[y * d->Width + x];
                if (index == gcb.TransparentColor) continue;
                if (index >= map->ColorCount) {
                    fprintf(stderr, "frame %d: index %d outside the colour table\n", f, index);
                    return 1;
                }
                unsigned char* p = canvas + ((size_t)(d->Top + y) * w + d->Left + x) * 3;
                p[0] = map->Colors[index].Red;
                p[1] = map->Colors[index].Green;
                p[2] = map->Colors[index].Blue;
            }
        }
        printf("frame %d %d %d %d %d %d %d %d\n", d->Left, d->Top, d->Width, d->Height, gcb.DelayTime,
               gcb.TransparentColor != NO_TRANSPARENT_COLOR, gcb.TransparentColor, gcb.DisposalMode);
        fwrite(canvas, 1, (size_t)w * h * 3, stdout);
        /* Only "leave in place" (1) and unspecified are used by Kintavo;
           anything else shows up in the dump and fails the test. */
    }
    PrintExtensions(gif->ExtensionBlocks, gif->ExtensionBlockCount);
    free(canvas);
    DGifCloseFile(gif, &error);
    return 0;
}
