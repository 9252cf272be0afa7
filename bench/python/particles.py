class Particle:
    def __init__(self, x, y, dx, dy):
        self.x = x
        self.y = y
        self.dx = dx
        self.dy = dy


n = 10000
particles = [Particle(i % 640, i % 480, i % 7 - 3, i % 5 - 2) for i in range(n)]
for frame in range(50):
    for p in particles:
        p.x = p.x + p.dx
        p.y = p.y + p.dy
        if p.x < 0 or p.x > 640:
            p.dx = -p.dx
        if p.y < 0 or p.y > 480:
            p.dy = -p.dy
total = 0
for p in particles:
    total = total + p.x + p.y
print(total)
